-- A closed handle stays closed: its number is not handed out again, so a
-- write meant for the closed file is refused instead of reaching the file
-- opened after it (or standard output), and nothing is written anywhere.
module Main where
import System.IO
main :: IO ()
main = do
  h <- openFile "closed-a.txt" WriteMode
  hClose h
  h2 <- openFile "closed-b.txt" WriteMode
  hPutStrLn h "meant for a"
  hClose h2
  putStrLn "not reached"
