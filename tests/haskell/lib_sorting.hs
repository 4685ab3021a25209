module Main where

import Data.List (sort, sortBy, sortOn, insert, group, nub, foldl', isPrefixOf, tails)
import Data.Ord (comparing)

-- Sorting: stability, inputs that are already in order or reversed, runs
-- and plateaus, and a few thousand pseudo-random numbers.

lcg :: Int -> Int
lcg x = (x * 1103 + 12345) `mod` 65536

randoms :: Int -> Int -> [Int]
randoms seed n = take n (tail (iterate lcg seed))

sorted :: Ord a => [a] -> Bool
sorted xs = and (zipWith (<=) xs (drop 1 xs))

main :: IO ()
main = do
  let xs = randoms 42 1000
      s = sort xs
  print (take 8 s, length s, last s, sorted s, sum s == sum xs)
  print (take 6 (sortBy (flip compare) xs), take 6 (sortOn negate xs))
  print (take 300 s == foldr insert [] (take 300 s), sort (take 300 xs) == foldr insert [] (take 300 xs), sort s == s, sort (reverse s) == s)
  print (length (sort [1 .. 4000 :: Int]), take 3 (sort [4000, 3999 .. 1 :: Int]), sort (replicate 5 'x'))
  let pairs = zip (map (`mod` 5) (randoms 7 40)) [1 :: Int ..]
  print (sortBy (comparing fst) pairs)
  print (sortOn fst pairs == sortBy (comparing fst) pairs, map snd (sortBy (comparing fst) [(1, 'a'), (0, 'b'), (1, 'c'), (0, 'd')]))
  print (sort [3, 1, 2, 2, 5, 4, 4, 4, 0, 9, 8, 7, 7, 1 :: Int], sort "the quick brown fox", sort [[2, 1], [1, 2, 3], [1, 2], []])
  print (sort [(2, 'b'), (1, 'z'), (2, 'a'), (1, 'a')], sort [Just 3, Nothing, Just (-1)], sort [GT, LT, EQ, LT])
  print (map (\g -> (head g, length g)) (group (sort (map (`mod` 7) xs))))
  print (sortBy (\a b -> compare (length a) (length b)) (words "a bb c ddd ee f ggg h"))
  print (sort ([] :: [Int]), sort [1 :: Int], sort [2, 1 :: Int], sort [1, 2, 3, 5, 4, 6, 7 :: Int], sort [5, 4, 3, 2, 1, 6, 7 :: Int])
  print (foldl' (+) 0 (map (`div` 100) s), length (nub (map (`mod` 100) xs)))
  print (length (filter ("at" `isPrefixOf`) (tails (concat (replicate 300 "the cat sat on the mat ")))))
