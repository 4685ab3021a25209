-- A misspelt method in an instance: without the check the class's default
-- methods would call each other for ever. The message names the instance's
-- class and the name that is not its method.
module Main where

data Colour = Red | Green

instance Show Colour where
  shw Red = "red"
  shw Green = "green"

main :: IO ()
main = print [Red, Green]
