module Main where

import System.IO
import Data.Char (toUpper, isDigit)
-- (Latin-1 case mapping: \233 has the capital \201, \255 has none below 256.)
import Data.List (sort, isPrefixOf)

-- A notes keeper over files in the program's folder: each run of main
-- writes a log, appends to it, reads it back, rewrites it sorted, and keeps
-- a counter file that is read, increased and written again.

logFile, countFile :: FilePath
logFile = "notes.log"
countFile = "counter.txt"

addNote :: String -> IO ()
addNote s = appendFile logFile (s ++ "\n")

bump :: IO Int
bump = do
  s <- readFile countFile
  let n = read s :: Int
  length s `seq` writeFile countFile (show (n + 1))
  return (n + 1)

main :: IO ()
main = do
  writeFile logFile "first note\n"
  addNote "second note"
  mapM_ addNote ["zeta", "alpha", "mid dle"]
  txt <- readFile logFile
  putStr txt
  print (length (lines txt))
  let sorted = unlines (sort (lines txt))
  length txt `seq` writeFile logFile sorted
  readFile logFile >>= putStr
  writeFile countFile "41"
  a <- bump
  b <- bump
  c <- bump
  print (a, b, c)
  readFile countFile >>= putStrLn
  -- an empty file, then one without a final newline
  writeFile "empty.txt" ""
  e <- readFile "empty.txt"
  print (e, lines e, length e)
  writeFile "partial.txt" "no end"
  appendFile "partial.txt" " here"
  p <- readFile "partial.txt"
  print (lines p)
  -- handles: write with hPutStr, read line by line until hIsEOF
  h <- openFile "table.txt" WriteMode
  mapM_ (\i -> hPutStrLn h (show i ++ "\t" ++ show (i * i))) [1 .. 5 :: Int]
  hPutStr h "last"
  hClose h
  r <- openFile "table.txt" ReadMode
  let readAll acc = do
        eof <- hIsEOF r
        if eof then return (reverse acc) else do
          l <- hGetLine r
          readAll (l : acc)
  rows <- readAll []
  hClose r
  print rows
  print [ (read a :: Int, read (drop 1 b) :: Int) | row <- rows, let (a, b) = break (== '\t') row, not (null b) ]
  -- special characters survive a round trip
  let odd' = "tab\there\nlatin \233\255 quote\" back\\slash\n"
  writeFile "odd.txt" odd'
  o <- readFile "odd.txt"
  print (o == odd', length o)
  hu <- openFile "upper.txt" WriteMode
  hPutStr hu (map toUpper o)
  hClose hu
  u <- readFile "upper.txt"
  putStr (filter (< '\128') u)
  print (map fromEnum (filter (>= '\128') u))
  appendFile "fresh.txt" "made by append\n"
  readFile "fresh.txt" >>= putStr
