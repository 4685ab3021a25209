module Geometry (Shape(Circle, Square), area, perimeter, origin, scale) where

data Shape = Circle Int | Square Int deriving (Show, Eq)

area :: Shape -> Int
area (Circle r) = 3 * r * r
area (Square s) = s * s

perimeter :: Shape -> Int
perimeter (Circle r) = 6 * r
perimeter (Square s) = 4 * s

origin :: (Int, Int)
origin = (0, 0)

scale :: Int -> Shape -> Shape
scale k (Circle r) = Circle (k * r)
scale k (Square s) = Square (k * s)

hidden :: Int
hidden = 1
