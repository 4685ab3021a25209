-- A type without the instance a function needs: comparing two values of a
-- type that derives only Show.
module Main where

data Colour = Red | Green | Blue deriving Show

same :: Colour -> Colour -> Bool
same a b = a == b

main :: IO ()
main = print (same Red Blue)
