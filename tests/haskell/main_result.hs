-- A main whose result is not (): it has run to its end all the same, and
-- its result is not printed.
module Main where

main :: IO Int
main = do
  putStrLn "done"
  return 7
