-- A priority-queue class over type constructors whose methods carry an Ord
-- constraint on the element, with defaults built on the others, a sorted
-- list and a leftist heap as instances, and a record whose Ord compares one
-- field only.
module Main where

import Data.List (sortBy, insertBy)
import Data.Ord (comparing)

-- A priority queue class with two implementations.
class PQueue q where
  emptyQ :: q a
  push :: Ord a => a -> q a -> q a
  pop :: Ord a => q a -> Maybe (a, q a)
  fromListQ :: Ord a => [a] -> q a
  fromListQ = foldr push emptyQ
  drain :: Ord a => q a -> [a]
  drain q = case pop q of
    Nothing -> []
    Just (x, q') -> x : drain q'

newtype ListQ a = ListQ [a]
instance PQueue ListQ where
  emptyQ = ListQ []
  push x (ListQ xs) = ListQ (insertBy compare x xs)
  pop (ListQ []) = Nothing
  pop (ListQ (x:xs)) = Just (x, ListQ xs)

data Heap a = E | T Int a (Heap a) (Heap a)

rank :: Heap a -> Int
rank E = 0
rank (T r _ _ _) = r

merge :: Ord a => Heap a -> Heap a -> Heap a
merge E h = h
merge h E = h
merge h1@(T _ x l1 r1) h2@(T _ y _ _)
  | x <= y = make x l1 (merge r1 h2)
  | otherwise = merge h2 h1
  where make v a b = if rank a >= rank b then T (rank b + 1) v a b else T (rank a + 1) v b a

instance PQueue Heap where
  emptyQ = E
  push x = merge (T 1 x E E)
  pop E = Nothing
  pop (T _ x l r) = Just (x, merge l r)

heapSort :: Ord a => [a] -> [a]
heapSort xs = drain (asHeap (fromListQ xs))

asHeap :: Heap a -> Heap a
asHeap = id

data Task = Task { prio :: Int, title :: String } deriving (Show, Eq)
instance Ord Task where
  compare = comparing prio

main :: IO ()
main = do
  let xs = [5, 3, 9, 1, 5, 7, 2 :: Int]
  print (drain (fromListQ xs :: ListQ Int))
  print (drain (fromListQ xs :: Heap Int))
  print (drain (fromListQ "queue" :: Heap Char), heapSort [3, 1, 2 :: Int])
  let tasks = [Task 3 "write", Task 1 "plan", Task 2 "test"]
  print (map title (drain (fromListQ tasks :: Heap Task)))
  print (fmap fst (pop (push (Task 0 "urgent") (fromListQ tasks :: ListQ Task))))
