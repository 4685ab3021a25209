-- Types given the wrong number of type arguments: a signature that forgets
-- the element type of a tree, and a Functor instance for a type that has
-- no parameter. Nothing runs; each is reported where it is written.
module Main where

data Tree a = Leaf | Node (Tree a) a (Tree a)

data Counter = Counter Int

size :: Tree -> Int
size Leaf = 0
size (Node l _ r) = size l + 1 + size r

instance Functor Counter where
  fmap _ c = c

main :: IO ()
main = print (size (Node Leaf 'x' Leaf))
