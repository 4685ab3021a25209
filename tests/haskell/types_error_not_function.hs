-- A function given one argument too many: the result, a number, is applied
-- to the extra argument. Nothing runs; the message says the number is not
-- a function.
module Main where

double :: Int -> Int
double n = n * 2

main :: IO ()
main = print (double 4 5)
