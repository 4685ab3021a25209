-- A runtime error in pure code: head of an empty list, forced while a line
-- is printed.  The output before it appears; the program fails.
module Main where

main :: IO ()
main = do
  putStrLn "before"
  print (sum [1, 2, 3 :: Int])
  let xs = filter (> 10) [1, 2, 3 :: Int]
  print (head xs)
  putStrLn "after"
