-- A class with a default method, a search tree with a Functor instance, Either as a monad, qualified imports and strict folds.
module Main where

import Data.List (sortBy, foldl')
import qualified Data.Char as C

data Shape = Circle Int | Rect Int Int deriving (Show, Eq)

class Area a where
  area :: a -> Int
  describe :: a -> String
  describe x = "area " ++ show (area x)

instance Area Shape where
  area (Circle r) = 3 * r * r
  area (Rect w h) = w * h

data Tree a = Leaf | Node (Tree a) a (Tree a)

insert :: Ord a => a -> Tree a -> Tree a
insert x Leaf = Node Leaf x Leaf
insert x t@(Node l y r)
  | x < y = Node (insert x l) y r
  | x > y = Node l y (insert x r)
  | otherwise = t

toList :: Tree a -> [a]
toList Leaf = []
toList (Node l x r) = toList l ++ [x] ++ toList r

instance Functor Tree where
  fmap _ Leaf = Leaf
  fmap f (Node l x r) = Node (fmap f l) (f x) (fmap f r)

safeDiv :: Int -> Int -> Either String Int
safeDiv _ 0 = Left "divide by zero"
safeDiv a b = Right (a `div` b)

calc :: Either String Int
calc = do
  x <- safeDiv 100 5
  y <- safeDiv x 2
  return (x + y)

main :: IO ()
main = do
  let shapes = [Circle 2, Rect 3 4]
  mapM_ (putStrLn . describe) shapes
  print (sortBy (\a b -> compare (area b) (area a)) shapes)
  print (toList (fmap (* 2) (foldr insert Leaf [5, 3, 8, 1, 4, 7, 9 :: Int])))
  print calc
  print (safeDiv 1 0 >>= safeDiv 2)
  print (foldl' (+) 0 [1 .. 1000 :: Int])
  putStrLn (map C.toUpper "done")
  print (zipWith3 (\a b c -> a + b * c) [1, 2] [3, 4] [5, 6 :: Int])
