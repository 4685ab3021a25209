module Main where

import System.IO
import Control.Monad (forM_)

-- Reads a count and then that many lines of scores; the input ends one
-- line early, so the last getLine fails with the end-of-file error of
-- standard input, after the scores read so far are printed.

main :: IO ()
main = do
  hSetBuffering stdout NoBuffering
  writeFile "scores.txt" "ann 3\n"
  h <- openFile "scores.txt" ReadMode
  first <- hGetLine h
  putStrLn ("from the file: " ++ first)
  hClose h
  n <- readLn :: IO Int
  putStrLn ("expecting " ++ show n ++ " lines")
  forM_ [1 .. n] $ \i -> do
    l <- getLine
    let (name, score) = break (== ' ') l
    putStrLn (show i ++ ". " ++ name ++ " scored" ++ score)
