-- A module run as a program without a main.
module Main where

mian :: IO ()
mian = putStrLn "misspelt"
