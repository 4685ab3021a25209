module Data.Ord
  ( -- defined here
    comparing, Down(..), getDown,
    -- from the Prelude
    Ord(..), Ordering(..)
  ) where

comparing :: Ord b => (a -> b) -> a -> a -> Ordering
comparing f x y = compare (f x) (f y)

-- The order turned around: sortBy (comparing Down) sorts from the largest.
newtype Down a = Down a deriving (Eq, Show, Read)

getDown :: Down a -> a
getDown (Down x) = x

instance Ord a => Ord (Down a) where
  compare (Down x) (Down y) = compare y x
