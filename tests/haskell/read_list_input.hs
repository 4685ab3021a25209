-- A list of 900 numbers read from one line of standard input, in the default
-- core: the list's reading keeps no closures of its own loop alive.
module Main where

main :: IO ()
main = do
  s <- getLine
  let xs = read s :: [Int]
  print (sum xs)
