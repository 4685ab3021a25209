module Main where

import qualified Data.Map as M
import Data.Array
import Data.List (foldl', maximumBy)

-- Memo tables that refer to themselves: lazy values in maps and arrays.

-- longest Collatz chain below a bound, lengths memoised in an array whose
-- elements refer to the array itself
collatzTable :: Int -> Array Int Int
collatzTable n = table
  where
    table :: Array Int Int
    table = listArray (1, n) (map len [1 .. n])
    len 1 = 1
    len k = 1 + next (if even k then k `div` 2 else 3 * k + 1)
    next m = if m <= n then table ! m else len m

-- longest path in a DAG, memoised in a lazy map of the graph's own vertices
longestPath :: M.Map Char [Char] -> M.Map Char Int
longestPath g = memo
  where
    memo :: M.Map Char Int
    memo = M.map best g
    best succs = if null succs then 0 else 1 + maximum [memo M.! s | s <- succs]

dag :: M.Map Char [Char]
dag = M.fromList [('a', "bc"), ('b', "d"), ('c', "de"), ('d', "f"), ('e', "f"), ('f', ""), ('g', "a")]

-- partitions of n into parts of at most k, in a table of pairs
partitions :: Int -> Integer
partitions n = p ! (n, n)
  where
    p :: Array (Int, Int) Integer
    p = array ((0, 0), (n, n)) [((i, k), go i k) | i <- [0 .. n], k <- [0 .. n]]
    go 0 _ = 1
    go _ 0 = 0
    go i k
      | k > i = p ! (i, i)
      | otherwise = p ! (i, k - 1) + p ! (i - k, k)

-- a circular program: every balance is the total minus what came before,
-- computed with the total that the same pass produces
shares :: [Int] -> [(Int, Int)]
shares xs = result
  where
    (total, result) = go 0 xs
    go acc [] = (acc, [])
    go acc (y : ys) = let (t, rest) = go (acc + y) ys in (t, (y, total - acc - y) : rest)

-- a word ladder's distances by breadth-first levels over a map
ladder :: [String] -> String -> M.Map String Int
ladder dict start = go (M.singleton start 0) [start]
  where
    go seen [] = seen
    go seen frontier =
      let next = [w | f <- frontier, w <- dict, not (M.member w seen), oneApart f w]
          fresh = M.fromList [(w, seen M.! head frontier + 1) | w <- next]
          -- the level of the frontier is shared by all of it
      in go (M.union seen fresh) (M.keys fresh)
    oneApart a b = length a == length b && length (filter id (zipWith (/=) a b)) == 1

main :: IO ()
main = do
  let t = collatzTable 3000
  print (maximumBy (\a b -> compare (snd a) (snd b)) (assocs t), t ! 27, t ! 1)
  print (M.toList (longestPath dag))
  print (map partitions [1 .. 12], partitions 40)
  print (shares [10, 20, 30, 40])
  print (M.toList (ladder ["cold", "cord", "card", "ward", "warm", "word", "worm", "wore", "core"] "cold"))
  let fibMemo = M.fromList [(i, fib i) | i <- [0 .. 80 :: Int]]
      fib 0 = 0 :: Int
      fib 1 = 1
      fib i = (fibMemo M.! (i - 1) + fibMemo M.! (i - 2)) `mod` 1000000
  print (fibMemo M.! 80, M.size fibMemo)
  let counts = foldl' (\m c -> M.insertWith (+) c (1 :: Int) m) M.empty "the rain in spain stays mainly in the plain"
  print (take 5 (M.toList counts), [k | (k, v) <- M.toList counts, v > 3])
