module Main where

import Data.List (sortBy, group, sort)

-- The words of a text with how often each occurs, most frequent first.
frequencies :: String -> [(String, Int)]
frequencies text = sortBy most [(head ws, length ws) | ws <- group (sort (words text))]
  where most (_, a) (_, b) = compare b a

main :: IO ()
main = do
  let text = "the cat and the dog and the bird"
  mapM_ (\(w, n) -> putStrLn (w ++ " " ++ show n)) (frequencies text)
  print (sum [x * x | x <- [1 .. 10]])
