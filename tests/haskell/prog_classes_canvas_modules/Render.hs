module Render (render, Monoid(..), Brightness(..)) where

import Prelude hiding (mapM)
import Types
import Instances

class Monoid a where
  mempty :: a
  mappend :: a -> a -> a
  mconcat :: [a] -> a
  mconcat = foldr mappend mempty

class Mappable f where
  mapM :: (a -> b) -> f a -> f b

newtype Box a = Box a

instance Mappable Box where
  mapM f (Box a) = Box (f a)

newtype Brightness = Brightness Int deriving (Show, Eq, Ord)

instance Monoid Brightness where
  mempty = Brightness 0
  mappend (Brightness a) (Brightness b) = Brightness (max a b)

bright :: Color -> Brightness
bright Black = Brightness 0
bright (Gray n) = Brightness n
bright (RGB r g b) = Brightness ((r + g + b) `div` 3)

unbox :: Box a -> a
unbox (Box a) = a

render :: Canvas -> (String, Brightness)
render c = (unlines [row y | y <- [0 .. 2]], unbox (mapM mconcat (Box (map (\(Pixel _ col) -> bright col) (pixels c)))))
  where
    row y = [cell x y | x <- [0 .. 3]]
    cell x y = case [col | Pixel (px, py) col <- pixels c, px == x, py == y] of
      [] -> '.'
      (col : _) | col == Black -> '#'
                | otherwise -> '+'
