module Geo.Shapes (Shape, circle, square, module Geo.Class, scaleBy) where

import Geo.Class

data Shape = Circle Int | Square Int

circle, square :: Int -> Shape
circle = Circle
square = Square

instance Measured Shape where
  measure (Circle r) = 3 * r * r
  measure (Square s) = s * s

instance Named Shape where
  name (Circle _) = "circle"
  name (Square _) = "square"
  secret _ = "shape"

instance Both Shape

instance Show Shape where
  showsPrec d (Circle r) = showParen (d > 10) (showString "circle " . showsPrec 11 r)
  showsPrec d (Square s) = showParen (d > 10) (showString "square " . showsPrec 11 s)

scaleBy :: Int -> Shape -> Shape
scaleBy k (Circle r) = Circle (k * r)
scaleBy k (Square s) = Square (k * s)
