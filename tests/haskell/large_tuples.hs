module Main where

-- Tuples of up to 15 components compare, show, read and have bounds.

type Row = (Int, String, Bool, Char, Int, Int, Int, Int)

rows :: [Row]
rows = [(2, "b", True, 'x', 0, 0, 0, 9), (1, "z", False, 'y', 5, 5, 5, 5), (2, "a", True, 'x', 0, 0, 0, 1)]

main :: IO ()
main = do
  mapM_ print (filter (\(n, _, _, _, _, _, _, _) -> n > 1) rows)
  print (maximum rows, minimum rows)
  print ((1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15) < (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16))
  print ((1, 2, 3, 4, 5, 6, 7, 8, 9) == (1, 2, 3, 4, 5, 6, 7, 8, 9), compare (1, 2, 3, 4, 5, 6, 7, 8, 0, 0) (1, 2, 3, 4, 5, 6, 7, 8, 0, -1))
  print (read "(1,True,'c',\"s\",-5)" :: (Int, Bool, Char, String, Int))
  print (read " ( 1 , 2 , 3 , 4 , 5 , 6 , 7 , 8 , 9 , 10 , 11 , 12 , 13 , 14 , 15 ) "
           :: (Int, Int, Int, Int, Int, Int, Int, Int, Int, Int, Int, Int, Int, Int, Int))
  print (reads "(1,2,3,4,5,6)" :: [((Int, Int, Int, Int, Int), String)])
  print (minBound :: (Bool, Bool, Bool, Bool), maxBound :: (Bool, Ordering, Bool, (), Bool, Bool))
