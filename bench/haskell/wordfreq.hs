-- String processing: a generated text split into words, sorted, counted and shown.
module Main where

import Data.Char (toUpper)
import Data.List (sort, group)

text :: String
text = unwords (take 3000 (cycle ["the", "cat", "sat", "on", "a", "mat", "and", "the", "dog", "ran"]))

main :: IO ()
main = do
  let counts = map (\ws -> (head ws, length ws)) (group (sort (words text)))
  mapM_ (\(w, n) -> putStrLn (map toUpper w ++ " " ++ show n)) counts
  print (length (lines (concatMap (\c -> if c == ' ' then "\n" else [c]) text)))
