module Main where
import System.IO
main :: IO ()
main = hSetBuffering stdout NoBuffering >> putStr "x"
