-- An import list naming what the module does not export (a misspelt
-- function) is refused, even though the program never uses the name.
module Main where

import Data.Char (isDigit, toUpperCase)

main :: IO ()
main = print (filter isDigit "a1b2c3")
