-- An application whose argument does not fit: a list of numbers given to
-- putStrLn. Nothing runs; the message names the type putStrLn takes and
-- the type it is given, whole.
module Main where

scores :: [Int]
scores = [3, 1, 2]

main :: IO ()
main = do
  putStrLn "scores:"
  putStrLn scores
