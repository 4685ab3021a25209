-- A type error in an ordinary program: a number given where a string is
-- wanted. Nothing runs; the message names the line and the two types.
module Main where

total :: [Int] -> Int
total = foldr (+) 0

report :: [Int] -> String
report xs = "total: " ++ total xs

main :: IO ()
main = putStrLn (report [1, 2, 3])
