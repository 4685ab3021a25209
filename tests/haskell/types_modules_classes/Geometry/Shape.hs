module Geometry.Shape
  ( Shape(..)
  , Scalable(scale)
  , Point(..)
  , describe
  , total
  ) where

data Point = Point Int Int deriving (Show, Eq, Ord)

class Shape a where
  area :: a -> Int
  name :: a -> String
  name _ = "shape"
  corners :: a -> [Point]
  corners _ = []

class Shape a => Scalable a where
  scale :: Int -> a -> a
  scaledArea :: Int -> a -> Int
  scaledArea k x = area (scale k x)

describe :: Shape a => a -> String
describe x = name x ++ "(" ++ show (area x) ++ ")" ++ concatMap show (corners x)

total :: Shape a => [a] -> Int
total = sum . map area
