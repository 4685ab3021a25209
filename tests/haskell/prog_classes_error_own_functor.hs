-- The Prelude's Functor hidden and a Functor of the program's own declared
-- in its place, as a tutorial does: classes are known by their names, so
-- the two would be taken for one (this program stopped in an internal
-- failure), and the program is refused.
module Main where

import Prelude hiding (Functor(..))

class Functor f where
  fmap :: (a -> b) -> f a -> f b
  twice :: (a -> a) -> f a -> f a
  twice g = fmap (g . g)

data Tree a = Leaf a | Node (Tree a) (Tree a) deriving Show

instance Functor Tree where
  fmap g (Leaf a) = Leaf (g a)
  fmap g (Node l r) = Node (fmap g l) (fmap g r)

main :: IO ()
main = print (twice (+ 1) (Node (Leaf 1) (Leaf (2 :: Int))))
