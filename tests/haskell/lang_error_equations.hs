-- Equations of one function that take different numbers of arguments: the
-- message names the function and what is wrong with its equations.
module Main where

area :: Int -> Int -> Int
area w h = w * h
area s = s * s

main :: IO ()
main = print (area 3 4)
