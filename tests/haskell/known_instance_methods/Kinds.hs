module Kinds where

class Small a where
  tiny :: a
  describe :: a -> String
  describe _ = "small"

instance Small Int where
  tiny = 0

instance Small Bool where
  tiny = False
  describe b = "bool " ++ show b

class Small a => Sized a where
  sizeOf :: a -> Int
  sizeOf x = length (describe x)

instance Sized Bool

data Pair a = Pair a a

class Box f where
  unbox :: f a -> a
  total :: Num a => f a -> a

instance Box Pair where
  unbox (Pair x _) = x
  total (Pair x y) = x + y

