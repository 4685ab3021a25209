-- A small container library: a class over type constructors whose methods
-- carry constraints of their own, instances for a tree, a queue and lists,
-- and code written once against the class.
module Main where

import Data.List (sort)

class Container f where
  empty :: f a
  insert :: Ord a => a -> f a -> f a
  toL :: f a -> [a]
  member :: Ord a => a -> f a -> Bool
  size :: f a -> Int
  fromL :: Ord a => [a] -> f a
  member x c = x `elem` toL c
  size = length . toL
  fromL = foldr insert empty

data Tree a = Leaf | Node (Tree a) a (Tree a)

instance Show a => Show (Tree a) where
  showsPrec _ Leaf = showString "Leaf"
  showsPrec d (Node l x r) = showParen (d > 10) $
    showString "Node " . showsPrec 11 l . showChar ' ' . showsPrec 11 x
                       . showChar ' ' . showsPrec 11 r

instance Container Tree where
  empty = Leaf
  insert x Leaf = Node Leaf x Leaf
  insert x t@(Node l y r)
    | x < y = Node (insert x l) y r
    | x > y = Node l y (insert x r)
    | otherwise = t
  toL Leaf = []
  toL (Node l x r) = toL l ++ [x] ++ toL r
  member _ Leaf = False
  member x (Node l y r) = case compare x y of
    LT -> member x l
    GT -> member x r
    EQ -> True

instance Functor Tree where
  fmap _ Leaf = Leaf
  fmap f (Node l x r) = Node (fmap f l) (f x) (fmap f r)

data Queue a = Queue [a] [a]
  deriving (Show, Read)

instance Eq a => Eq (Queue a) where
  q1 == q2 = elems q1 == elems q2
    where elems (Queue f b) = f ++ reverse b

instance Container Queue where
  empty = Queue [] []
  insert x (Queue f b) = Queue f (x : b)
  toL (Queue f b) = f ++ reverse b

newtype Sorted a = Sorted [a] deriving (Show, Eq, Ord)

instance Container Sorted where
  empty = Sorted []
  insert x (Sorted xs) = Sorted (ins xs)
    where ins [] = [x]
          ins (y:ys) | x <= y = x : y : ys
                     | otherwise = y : ins ys
  toL (Sorted xs) = xs

-- Polymorphic over the container; the element constraint comes from use.
histogram :: (Container f, Ord a) => f a -> [a] -> [(a, Bool)]
histogram c xs = [ (x, member x c) | x <- xs ]

rebuild :: (Container f, Container g, Ord a) => f a -> g a
rebuild = fromL . toL

depth :: Tree a -> Int
depth Leaf = 0
depth (Node l _ r) = 1 + max (depth l) (depth r)

sumC :: (Container f, Num a) => f a -> a
sumC = sum . toL

main :: IO ()
main = do
  let t = fromL [5, 3, 8, 1, 4, 7, 9, -2] :: Tree Int
  print t
  print (toL t, size t, depth t)
  print (histogram t [1, 2, 3, -2])
  print (fmap (* 2) t)
  print (fmap show (fromL "bca" :: Tree Char))
  let q = fromL [3, 1, 2] :: Queue Int
  print q
  print (toL q, size q, member 2 q, member 5 q)
  print (q == Queue [2] [1, 3], q == Queue [] [])
  print (read "Queue [1,2] [-3]" :: Queue Int)
  print ((read "  Queue \"ab\" \"c\" ") :: Queue Char)
  let s = rebuild t :: Sorted Int
  print s
  print (rebuild (Sorted "hello") :: Tree Char)
  print (sumC t, sumC s, sumC (Queue [1,2] [3 :: Int]))
  print (sort (toL (rebuild q :: Tree Int)))
  print (Sorted [Just 1, Nothing] < Sorted [Just 1, Just 0])
  print (Just (Node Leaf (-1) Leaf))
