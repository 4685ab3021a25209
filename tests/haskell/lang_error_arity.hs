-- A constructor pattern with one argument too few, as after a field was
-- added to a data type: the message names the constructor, its number of
-- arguments and the pattern's place.
module Main where

data Point = Point Int Int Int deriving Show

norm1 :: Point -> Int
norm1 (Point x y) = abs x + abs y

main :: IO ()
main = print (norm1 (Point 1 (-2) 3))
