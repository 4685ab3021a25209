-- A misspelt name: the program does not compile, and the message names
-- the place and the name.
module Main where

average :: [Int] -> Int
average xs = sum xs `div` lenght xs

main :: IO ()
main = do
  putStrLn "start"
  print (average [1, 2, 3])
