-- Data declarations with contexts, as Haskell 98 writes a search tree over
-- ordered keys: the context restricts the type's uses, which the program
-- respects, and the functions over the tree carry the same constraints.
module Main where

data (Ord k) => Tree k v = Leaf | Node (Tree k v) k v (Tree k v)

newtype (Eq a) => Bag a = Bag [a]

data Ord a => Range a = Range a a deriving Show

insert :: Ord k => k -> v -> Tree k v -> Tree k v
insert k v Leaf = Node Leaf k v Leaf
insert k v (Node l k' v' r)
  | k < k' = Node (insert k v l) k' v' r
  | k > k' = Node l k' v' (insert k v r)
  | otherwise = Node l k v r

toList :: Ord k => Tree k v -> [(k, v)]
toList Leaf = []
toList (Node l k v r) = toList l ++ [(k, v)] ++ toList r

count :: Eq a => a -> Bag a -> Int
count x (Bag xs) = length (filter (== x) xs)

inRange :: Ord a => Range a -> a -> Bool
inRange (Range lo hi) x = lo <= x && x <= hi

main :: IO ()
main = do
  let t = foldr (uncurry insert) Leaf [(3, "c"), (1, "a"), (2, "b"), (1, "A")]
  print (toList t)
  print (count 'a' (Bag "banana"), count 5 (Bag [1, 5, 5 :: Int]))
  print (Range 1 (5 :: Int), map (inRange (Range 'b' 'd')) "abcde")
