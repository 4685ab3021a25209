-- File IO in the program's directory: writeFile, appendFile and readFile,
-- handles from System.IO (openFile, hPutStrLn, hGetLine, hGetContents,
-- hClose, withFile), a file rewritten from what was read of it, output on
-- stderr that does not reach stdout, and opening a missing file, which ends
-- the program with an IO error after the earlier output.
module Main where

import System.IO

main :: IO ()
main = do
  writeFile "fileio-a.txt" "first line\nsecond line\n"
  appendFile "fileio-a.txt" "third line\n"
  s <- readFile "fileio-a.txt"
  putStr s
  print (length (lines s))
  writeFile "fileio-a.txt" (map succ (concat (lines s)))
  t <- readFile "fileio-a.txt"
  putStrLn t
  h <- openFile "fileio-b.txt" WriteMode
  hPutStrLn h "alpha"
  hPutStr h "beta\ngamma"
  hPrint h (1 :: Int, True)
  hClose h
  h2 <- openFile "fileio-b.txt" ReadMode
  l1 <- hGetLine h2
  l2 <- hGetLine h2
  rest <- hGetContents h2
  print (l1, l2, rest)
  withFile "fileio-c.txt" WriteMode (\hc -> mapM_ (hPrint hc) [1, 2, 3 :: Int])
  n <- withFile "fileio-c.txt" ReadMode (\hc -> hGetContents hc >>= \c -> let k = sum (map read (lines c)) :: Int in k `seq` return k)
  print n
  hPutStrLn stderr "this goes to stderr"
  hPutStrLn stdout "this goes to stdout"
  writeFile "fileio-d.txt" ""
  e <- readFile "fileio-d.txt"
  print (null e)
  missing <- readFile "fileio-no-such-file.txt"
  putStrLn missing
  putStrLn "not reached"
