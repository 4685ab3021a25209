module Geometry.Rect (Rect, rect, width) where

import Geometry.Shape

data Rect = Rect { width :: Int, height :: Int } deriving (Show, Eq)

rect :: Int -> Int -> Rect
rect = Rect

instance Shape Rect where
  area r = width r * height r
  name _ = "rect"
  corners (Rect w h) = [Point 0 0, Point w h]

instance Scalable Rect where
  scale k (Rect w h) = Rect (k * w) (k * h)
