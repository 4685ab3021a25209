module Data.Queue (Queue, empty, push, pop, toList, size) where

data Queue a = Queue [a] [a]

instance Show a => Show (Queue a) where
  show q = "Queue" ++ show (toList q)

empty :: Queue a
empty = Queue [] []

push :: a -> Queue a -> Queue a
push x (Queue f b) = Queue f (x : b)

pop :: Queue a -> Maybe (a, Queue a)
pop (Queue [] []) = Nothing
pop (Queue [] b) = pop (Queue (reverse b) [])
pop (Queue (x : f) b) = Just (x, Queue f b)

toList :: Queue a -> [a]
toList (Queue f b) = f ++ reverse b

size :: Queue a -> Int
size = length . toList
