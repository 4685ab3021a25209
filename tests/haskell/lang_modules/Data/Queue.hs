module Data.Queue (Queue, empty, push, pop, toList, fromList, size) where

data Queue a = Queue [a] [a]

empty :: Queue a
empty = Queue [] []

push :: a -> Queue a -> Queue a
push x (Queue f b) = Queue f (x : b)

pop :: Queue a -> Maybe (a, [a])
pop (Queue [] []) = Nothing
pop (Queue [] b) = pop (Queue (reverse b) [])
pop (Queue (x:f) b) = Just (x, f ++ reverse b)

toList :: Queue a -> [a]
toList (Queue f b) = f ++ reverse b

fromList :: [a] -> Queue a
fromList xs = Queue xs []

size :: Queue a -> Int
size = length . toList
