module Main where

import Data.Char (toUpper, isDigit)
import Data.List (foldl')

-- A report over a file of some 150,000 characters written and read in the
-- program's folder: readFile holds the whole file before it returns, so
-- the file can be written again right after it is read.

record :: Int -> String
record i = "entry " ++ show i ++ ": " ++ replicate (i `mod` 23) (toEnum (97 + i `mod` 26)) ++ " end"

-- Lines, words and characters in one strict pass.
counts :: String -> (Int, Int, Int)
counts s = foldl' step (0, 0, 0) (lines s)
  where
    step (l, w, c) line = let l' = l + 1
                              w' = w + length (words line)
                              c' = c + length line + 1
                          in l' `seq` w' `seq` c' `seq` (l', w', c')

digitSum :: String -> Int
digitSum = foldl' (\acc ch -> if isDigit ch then acc + fromEnum ch - 48 else acc) 0

main :: IO ()
main = do
  writeFile "entries.txt" (unlines (map record [1 .. 4000]))
  s <- readFile "entries.txt"
  print (counts s)
  print (digitSum s)
  putStrLn (head (lines s))
  putStrLn (last (lines s))
  -- The same file again, with one line added at its front.
  writeFile "entries.txt" ("header\n" ++ s)
  t <- readFile "entries.txt"
  print (counts t, take 3 (lines t))
  -- An empty file and one without a last line end.
  writeFile "empty.txt" ""
  e <- readFile "empty.txt"
  print (e, length e)
  writeFile "open.txt" "one\ntwo"
  o <- readFile "open.txt"
  print (o, lines o)
  u <- readFile "open.txt"
  putStrLn (map toUpper u)
