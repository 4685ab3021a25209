-- A list whose closing bracket is missing: the parser stops at the first
-- token that cannot continue the list.
module Main where

main :: IO ()
main = do
  let xs = [1, 2, 3
  print (sum xs)
