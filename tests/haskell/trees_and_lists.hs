-- A search tree with its own Show and Functor, lazy streams, mutual recursion and a spread of the Prelude.
module Main where

import qualified Data.List as L
import Data.Char (toUpper)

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

instance Show a => Show (Tree a) where
  showsPrec _ Leaf = showString "."
  showsPrec d (Node l x r) = showParen (d > 10) $
    showString "N " . showsPrec 11 l . showChar ' ' . showsPrec 11 x . showChar ' ' . showsPrec 11 r

instance Functor Tree where
  fmap _ Leaf = Leaf
  fmap f (Node l x r) = Node (fmap f l) (f x) (fmap f r)

depth :: Tree a -> Int
depth Leaf = 0
depth (Node l _ r) = 1 + max (depth l) (depth r)

fibs :: [Integer]
fibs = 0 : 1 : zipWith (+) fibs (tail fibs)

primes :: [Int]
primes = go [2..] where go (p:xs) = p : go [x | x <- xs, x `mod` p /= 0]

collatz :: Int -> [Int]
collatz 1 = [1]
collatz n
  | even n = n : collatz (n `div` 2)
  | otherwise = n : collatz (3 * n + 1)

isEven', isOdd' :: Int -> Bool
isEven' 0 = True
isEven' n = isOdd' (n - 1)
isOdd' 0 = False
isOdd' n = isEven' (n - 1)

pairUp :: [a] -> [(a, a)]
pairUp (x:y:rest) = (x, y) : pairUp rest
pairUp _ = []

main :: IO ()
main = do
  let t = foldr insert Leaf [5, 3, 8, 1, 4, 7, 9, -2 :: Int]
  print t
  print (fmap negate t)
  print (toList t, depth t)
  print (take 15 fibs)
  print (takeWhile (< 60) primes)
  print (collatz 27 !! 10, length (collatz 27), maximum (collatz 27))
  print (isEven' 1001, isOdd' 1001)
  print (pairUp "abcdefg")
  let swap (a, b) = (b, a)
  print (map swap [(1 :: Int, 'x'), (2, 'y')], swap ("s", True))
  print (L.sortBy (\a b -> compare (snd a) (snd b)) (zip [1 :: Int ..] "hello"))
  print (L.nub (map toUpper "mississippi"), L.group (L.sort "mississippi"))
  putStrLn (show (Just (-3)) ++ " " ++ show [Left 1, Right "two" :: Either Int String])
  print (words "  tab\tseparated  words\n", unwords ["a", "b"], lines "x\ny\n")
  print (showsPrec 11 (-5 :: Int) "", show (Just (Just Nothing :: Maybe (Maybe Int))))
  print (read "  ( 3 , [True,False] ) " :: (Int, [Bool]))
  print (zip3 [1 :: Int, 2, 3] "ab" [True, False, True], unzip [(1 :: Int, 'a'), (2, 'b')])
  print [if x > 2 then 'y' else 'n' | x <- [1 :: Int .. 4]]
  print (let (q, r) = 17 `divMod` (-5) in (q, r), 17 `quotRem` (-5 :: Int), (-17) `mod` (5 :: Int))
  print (foldr (\x acc -> acc * 10 + x) 0 [1, 2, 3 :: Int], foldl (flip (:)) [] "abc")
  print (iterate (* 2) 1 !! 20 :: Int, until (> 1000) (* 3) (1 :: Int))
  print (replicate 3 'z', concat [[1], [2, 3 :: Int]], and [], or [True, False], all even [2, 4 :: Int], any odd [2, 4 :: Int])
  print (lookup 2 [(1, "one"), (2 :: Int, "two")], elem 3 [1, 2 :: Int], 'c' `notElem` "abc")
  print (span even [2, 4, 5, 6 :: Int], break (== ' ') "hello world", splitAt 2 [1, 2, 3 :: Int])
  print (minimum "hello", maximum [2, 9, 4 :: Int], sum [1 .. 10 :: Int], product [1 .. 6 :: Int])
  print (show 'a', show "q\"uote\n", ['\t', '\65', '\x42'])
  print (gcd 12 18 :: Int, lcm 4 6 :: Int, 2 ^ (10 :: Int) :: Int, signum (-7 :: Int), abs (-7 :: Int))
  print (fromEnum 'A', toEnum 98 :: Char, succ 'y', pred 10 :: Int, [LT ..], ['a', 'c' .. 'i'])
