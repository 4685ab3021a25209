module Main where

-- Class methods with constraints of their own and defaults built on other methods.

class Container f where
  cfoldr :: (a -> b -> b) -> b -> f a -> b
  csum :: Num a => f a -> a
  csum = cfoldr (+) 0
  ctoList :: f a -> [a]
  ctoList = cfoldr (:) []
  celem :: Eq a => a -> f a -> Bool
  celem x = any (== x) . ctoList

data Tree a = Leaf | Node (Tree a) a (Tree a)

instance Container Tree where
  cfoldr _ z Leaf = z
  cfoldr f z (Node l x r) = cfoldr f (f x (cfoldr f z r)) l

instance Container [] where
  cfoldr = foldr

newtype Box a = Box a
instance Container Box where
  cfoldr f z (Box a) = f a z
  csum (Box a) = a * 100

fromList :: Ord a => [a] -> Tree a
fromList = foldr ins Leaf
  where ins x Leaf = Node Leaf x Leaf
        ins x t@(Node l y r) | x < y = Node (ins x l) y r
                             | x > y = Node l y (ins x r)
                             | otherwise = t

class (Show a) => Entity a where
  ident :: a -> Int
  label :: a -> String
  label x = show x ++ "#" ++ show (ident x)

data User = User String deriving Show
instance Entity User where
  ident (User n) = length n

describeAll :: Entity a => [a] -> [String]
describeAll = map label

main :: IO ()
main = do
  let t = fromList [5, 2, 8, 1, 9, 3 :: Int]
  print (ctoList t, csum t, celem 8 t, celem 4 t)
  print (csum [1, 2, 3 :: Int], ctoList "abc", csum (Box (7 :: Int)), celem 'x' (Box 'x'))
  print (describeAll [User "ann", User "robert"])
