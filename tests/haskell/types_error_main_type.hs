-- A main that is not an IO action is refused in those words.
module Main where

main :: Int
main = 42
