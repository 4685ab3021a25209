module Main where

-- Tuples of up to 7 components compare, show, read and have bounds.

type Row = (Int, String, Bool, Char, Int, Int, Int)

rows :: [Row]
rows = [(2, "b", True, 'x', 0, 0, 9), (1, "z", False, 'y', 5, 5, 5), (2, "a", True, 'x', 0, 0, 1)]

main :: IO ()
main = do
  mapM_ print (filter (\(n, _, _, _, _, _, _) -> n > 1) rows)
  print (maximum rows, minimum rows)
  print ((1, 2, 3, 4, 5, 6, 7) < (1, 2, 3, 4, 5, 6, 8), compare (1, 2, 3, 4, 5, 0, 0) (1, 2, 3, 4, 5, 0, -1))
  print (read "(1,True,'c',\"s\",-5)" :: (Int, Bool, Char, String, Int))
  print (read " ( 1 , 2 , 3 , 4 , 5 , 6 , 7 ) " :: (Int, Int, Int, Int, Int, Int, Int))
  print (reads "(1,2,3,4,5,6)" :: [((Int, Int, Int, Int, Int), String)])
  print (read (show (Just 'q', [()], LT, "x\ny", -3, (1, 2))) :: (Maybe Char, [()], Ordering, String, Int, (Int, Int)))
  print (minBound :: (Bool, Bool, Bool, Bool), maxBound :: (Bool, Ordering, Bool, (), Bool, Bool, Bool))
