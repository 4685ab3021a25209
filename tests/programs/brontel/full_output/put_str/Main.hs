module Main where
main :: IO ()
main = putStr "x"
