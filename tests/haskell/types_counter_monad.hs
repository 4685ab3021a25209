-- Control.Monad's functions over a counter monad a program declares, with
-- Functor and Applicative written through liftM and ap: liftM2, replicateM,
-- foldM, forM with when, zipWithM, filterM, sequence_ and join.
module Main where

import Control.Monad

newtype Counter a = Counter { runCounter :: Int -> (a, Int) }

instance Functor Counter where
  fmap = liftM

instance Applicative Counter where
  pure x = Counter (\n -> (x, n))
  (<*>) = ap

instance Monad Counter where
  return = pure
  Counter g >>= f = Counter (\n -> let (a, n') = g n in runCounter (f a) n')

next :: Counter Int
next = Counter (\n -> (n, n + 1))

data Tree a = Leaf a | Fork (Tree a) (Tree a) deriving Show

number :: Tree a -> Counter (Tree (Int, a))
number (Leaf x) = do
  n <- next
  return (Leaf (n, x))
number (Fork l r) = liftM2 Fork (number l) (number r)

main :: IO ()
main = do
  let t = Fork (Leaf 'a') (Fork (Leaf 'b') (Leaf 'c'))
  print (fst (runCounter (number t) 0))
  print (runCounter (replicateM 3 next) 10)
  print (runCounter (mapM (\x -> liftM (+ x) next) [100, 200]) 0)
  print (runCounter (foldM (\acc x -> do { n <- next; return (acc + n * x) }) 0 [1, 2, 3]) 1)
  print (runCounter (forM [1, 2, 3] (\x -> when (x > 1) (next >> return ()) >> return x)) 0)
  print (runCounter (zipWithM (\a b -> fmap (\n -> a * b + n) next) [1, 2] [3, 4]) 5)
  print (fst (runCounter (filterM (\x -> fmap even next >>= \e -> return (e || x > 2)) [1, 2, 3, 4]) 0))
  print (snd (runCounter (sequence_ (replicate 4 next)) 0), fst (runCounter (join (return next)) 7))
