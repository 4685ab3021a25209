module Main where

import Data.Char (isSpace)

-- Sums the numbers of a column read from standard input; a line that is
-- not a number stops the run with read's error, after the lines before it.

trim :: String -> String
trim = reverse . dropWhile isSpace . reverse . dropWhile isSpace

running :: [Int] -> [Int]
running = scanl1 (+)

main :: IO ()
main = do
  s <- getContents
  let entries = filter (not . null) (map trim (lines s))
      values = map read entries :: [Int]
  mapM_ (\(e, t) -> putStrLn (e ++ replicate (8 - length e) ' ' ++ show t)) (zip entries (running values))
  putStrLn ("total " ++ show (sum values))
