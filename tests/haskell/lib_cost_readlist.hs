module Main where
main :: IO ()
main = do
  print (read "[]" :: [Int], read " [ ] " :: [Int], read "[1]" :: [Int], read "[ 1 , -2 ,(3), 4 ]" :: [Int], read "([5,6])" :: [Int])
  print (reads "[1,2] rest" :: [([Int], String)], reads "[1,2" :: [([Int], String)], reads "[1,,2]" :: [([Int], String)], reads "[1 2]" :: [([Int], String)])
  print (read "[[1],[],[2,3]]" :: [[Int]], read "[\"a,b\",\"]\"]" :: [String], read "[(1,'x'),(2,',')]" :: [(Int, Char)])
  print (read "(1,2)" :: (Int, Int), read " ( 1 , -2 ) " :: (Int, Int), read "(1,2,3)" :: (Int, Int, Int))
  print (read "()" :: (), read "( )" :: (), read "(1 ,(2,3))" :: (Int, (Int, Int)), read "[(1,2),(3,4)]" :: [(Int, Int)])
  print (reads "(1,2" :: [((Int, Int), String)], reads "(1;2)" :: [((Int, Int), String)], reads "(1,2)x" :: [((Int, Int), String)], reads "((),())" :: [(((), ()), String)])
  print (read "(1,2,3,4)" :: (Int, Int, Int, Int), read "(1,2,3,4,5)" :: (Int, Int, Int, Int, Int))
