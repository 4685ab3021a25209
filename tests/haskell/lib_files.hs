module Main where

import System.IO
import Control.Monad (forM_, when, unless)
import Data.List (isPrefixOf, sort)
import Data.Char (toUpper, isSpace)

-- A small log keeper: writes a file, appends to it, reads it back through
-- handles line by line, and rewrites a summary.

readLines :: Handle -> IO [String]
readLines h = do
  l <- hGetLine h
  if l == "END"
    then return []
    else do
      rest <- readLines h
      return (l : rest)

main :: IO ()
main = do
  writeFile "log.txt" (unlines ["INFO start", "WARN disk low", "INFO working"])
  appendFile "log.txt" "ERROR failed\nINFO done\nEND\nignored\n"
  h <- openFile "log.txt" ReadMode
  first <- hGetLine h
  putStrLn ("first: " ++ first)
  entries <- readLines h
  after <- hGetContents h
  putStrLn ("after END: " ++ show after)
  hClose h
  let levels = map (takeWhile (not . isSpace)) (first : entries)
  forM_ ["INFO", "WARN", "ERROR", "DEBUG"] $ \lvl ->
    putStrLn (lvl ++ ": " ++ show (length (filter (== lvl) levels)))
  out <- openFile "summary.txt" WriteMode
  hPutStrLn out "Summary"
  hPutStr out (unlines [map toUpper e | e <- entries, not ("INFO" `isPrefixOf` e)])
  hPrint out (length entries, sort levels)
  hPutChar out '!'
  hClose out
  summary <- readFile "summary.txt"
  putStr summary
  putStrLn ""
  withFile "summary.txt" AppendMode (\hd -> hPutStrLn hd "\nappended")
  s2 <- readFile "summary.txt"
  print (length (lines s2), last (lines s2))
  writeFile "summary.txt" (map toUpper s2)
  s3 <- readFile "summary.txt"
  print (take 2 (lines s3))
  contents <- withFile "log.txt" ReadMode (\hd -> do
    c <- hGetChar hd
    l <- hGetLine hd
    return (c, l))
  print contents
  hPutStrLn stderr "a note on standard error"
  hPutStrLn stdout "on standard output"
  hFlush stdout
  when (null entries) (putStrLn "no entries")
  unless (null entries) (putStrLn (show (length entries) ++ " entries"))
