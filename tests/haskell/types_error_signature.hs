-- A definition whose type does not fit its signature: a function declared
-- to count the characters of a string, whose body compares the count instead.
-- Nothing runs; the message gives the declared type and the definition's.
module Main where

count :: String -> Int
count s = length s > 0

main :: IO ()
main = print (count "abc")
