module Main where

import Text.Printf

-- A format that asks for more arguments than it is given fails when the
-- text is written, after the output of the lines before it.

main :: IO ()
main = do
  printf "%d apples\n" (3 :: Int)
  putStrLn (printf "%s" "fine")
  printf "%d left\n" :: IO ()
  putStrLn "not reached"
