module Main where
import System.IO
main :: IO ()
main = putStr "x" >> hFlush stdout
