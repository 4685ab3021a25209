module Main where

import Data.Char (isDigit, isSpace)
import Data.List (foldl')

-- A line calculator run through interact: each input line is a command
-- over a stack of numbers (read with reads, negative ones too); each
-- answer is one output line.

data Result = Ok [Int] | Failed String [Int]

step :: [Int] -> String -> Result
step st w = case (w, st) of
  ("+", x : y : r) -> Ok (y + x : r)
  ("-", x : y : r) -> Ok (y - x : r)
  ("*", x : y : r) -> Ok (y * x : r)
  ("/", 0 : _ : _) -> Failed "division by zero" st
  ("/", x : y : r) -> Ok (y `div` x : r)
  ("%", x : y : r) | x /= 0 -> Ok (y `mod` x : r)
  ("neg", x : r) -> Ok (negate x : r)
  ("dup", x : r) -> Ok (x : x : r)
  ("swap", x : y : r) -> Ok (y : x : r)
  ("drop", _ : r) -> Ok r
  ("sum", _) -> Ok [sum st]
  _ -> case reads w :: [(Int, String)] of
         [(n, "")] -> Ok (n : st)
         _ -> if w `elem` ["+", "-", "*", "/", "%", "neg", "dup", "swap", "drop"]
                then Failed ("stack too short for " ++ w) st
                else Failed ("unknown word " ++ show w) st

runLine :: [Int] -> String -> ([Int], String)
runLine st line = go st (words line)
  where
    go s [] = (s, show (reverse s))
    go s (w : ws) = case step s w of
      Ok s' -> go s' ws
      Failed why s' -> (s', "error: " ++ why)

session :: String -> String
session input = unlines (answers [] (lines input))
  where
    answers _ [] = ["bye"]
    answers st (l : ls)
      | all isSpace l = answers st ls
      | l == "clear" = "[]" : answers [] ls
      | otherwise = let (st', out) = runLine st l in out : answers st' ls

main :: IO ()
main = interact session
