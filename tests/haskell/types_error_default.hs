-- A default declaration, which this implementation does not take: it is
-- refused by name where it stands, rather than read as a binding.
module Main where

default (Int)

main :: IO ()
main = print (2 ^ 10)
