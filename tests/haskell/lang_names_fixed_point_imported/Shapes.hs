-- A class Y and a constructor Y, with recursion in the module that declares them.
module Shapes where

class Y a where
  corners :: a -> Int
  total :: [a] -> Int
  total [] = 0
  total (s : ss) = corners s + total ss

data Shape = Tri | Sq | Y deriving (Eq, Show)

instance Y Shape where
  corners Tri = 3
  corners Sq = 4
  corners Y = 5

halvings :: Int -> Int
halvings n = if n <= 1 then 0 else 1 + halvings (n `div` 2)
