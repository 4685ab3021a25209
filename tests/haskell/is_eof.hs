-- isEOF and hIsEOF: standard input read line by line to its end (its last
-- line without a line end), a file's end seen without reading past it, an
-- empty file at its end at once, and a second hClose that does nothing; then
-- hIsEOF on the closed handle, an IO error.
module Main where
import System.IO

readLines :: Int -> IO Int
readLines n = do
  done <- isEOF
  if done then return n else getLine >>= putStrLn . reverse >> readLines (n + 1)

fileLines :: Handle -> IO [String]
fileLines h = do
  done <- hIsEOF h
  if done then return [] else hGetLine h >>= \l -> fileLines h >>= \ls -> return (l : ls)

main :: IO ()
main = do
  n <- readLines 0
  print n
  writeFile "eof-a.txt" "x\ny"
  writeFile "eof-empty.txt" ""
  h <- openFile "eof-a.txt" ReadMode
  c <- hGetChar h
  more <- hIsEOF h
  ls <- fileLines h
  print (c, more, ls)
  hClose h
  hClose h
  e <- openFile "eof-empty.txt" ReadMode
  hIsEOF e >>= print
  hClose e
  hIsEOF e >>= print
