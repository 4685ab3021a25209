module Data.Shape.Types
  ( Shape(..)
  , Vec(Vec)
  , HasArea(..)
  , Scalable(scale)
  , origin
  , mkSquare
  ) where

data Vec = Vec Int Int deriving (Eq, Ord, Show)

data Shape = Square Vec Int
           | Box { low :: Vec, high :: Vec }
           | Group [Shape]
           deriving (Eq, Show)

class HasArea a where
  area :: a -> Int
  perimeter :: a -> Int
  perimeter _ = 0
  describe :: a -> String
  describe x = "area " ++ show (area x) ++ ", perimeter " ++ show (perimeter x)

class Scalable a where
  scale :: Int -> a -> a
  hidden :: a -> a
  hidden = id

instance Scalable Vec where
  scale k (Vec x y) = Vec (k * x) (k * y)

instance Scalable Shape where
  scale k (Square v s) = Square (scale k v) (k * s)
  scale k (Box l h) = Box (scale k l) (scale k h)
  scale k (Group ss) = Group (map (scale k) ss)

instance Scalable a => Scalable [a] where
  scale k = map (scale k)

instance HasArea Shape where
  area (Square _ s) = s * s
  area (Box (Vec a b) (Vec c d)) = abs (c - a) * abs (d - b)
  area (Group ss) = sum (map area ss)
  perimeter (Square _ s) = 4 * s
  perimeter (Box (Vec a b) (Vec c d)) = 2 * (abs (c - a) + abs (d - b))
  perimeter (Group ss) = sum (map perimeter ss)

origin :: Vec
origin = Vec 0 0

mkSquare :: Int -> Shape
mkSquare = Square origin
