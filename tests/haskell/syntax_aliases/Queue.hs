module Queue where
data Queue a = Queue [a] [a]
size :: Queue a -> Int
size (Queue a b) = length a + length b
emptyQ :: Queue a
emptyQ = Queue [] []
