-- Standard input (the file stdin_lines.in is the program's standard input):
-- getLine for a header line, then the lazy getContents for the rest, split
-- into lines and words; output written while input is still being read.
module Main where

import Data.Char (toUpper)

main :: IO ()
main = do
  title <- getLine
  putStrLn (map toUpper title)
  rest <- getContents
  let ls = lines rest
  mapM_ (\(i, l) -> putStrLn (show i ++ ": " ++ reverse l)) (zip [1 :: Int ..] ls)
  print (length ls, length (words rest), sum (map read (words (last ls))) :: Int)
