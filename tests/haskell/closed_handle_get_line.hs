-- A line read from a closed handle is refused as Haskell's illegal
-- operation, like a character read from it.
module Main where
import System.IO
main :: IO ()
main = do
  writeFile "closed-line.txt" "one\ntwo\n"
  h <- openFile "closed-line.txt" ReadMode
  l <- hGetLine h
  putStrLn l
  hClose h
  l2 <- hGetLine h
  putStrLn l2
  putStrLn "not reached"
