module Main where

import Data.Array
import Data.List (foldl')

-- Arrays whose places are filled as they are made: each array its own,
-- however alike the expressions that make them, and each change on a copy.

base :: Array Int Int
base = listArray (0, 2) [1, 2, 3]

-- The same closed array changed by every call: each call its own copy.
changed :: Int -> Array Int Int
changed x = base // [(0, x)]

-- A closed accumulation inside a function, and one of the function's argument.
counts :: Int -> (Array Int Int, Array Int Int)
counts x = (accumArray (+) 0 (0, 2) [(1, 5), (1, 6)], accumArray (+) 0 (0, 2) [(x `mod` 3, x), (0, 1)])

-- Places read back before and after a change in one accumulation.
stack :: Array Int [Int]
stack = accumArray (flip (:)) [] (0, 1) [(0, 1), (1, 2), (0, 3), (0, 4), (1, 5)]

-- Longest increasing subsequence by dynamic programming over an array that
-- names itself.
lis :: [Int] -> Int
lis xs = maximum (elems best)
  where
    n = length xs
    a = listArray (1, n) xs
    best = listArray (1, n) [1 + maximum (0 : [best ! j | j <- [1 .. i - 1], a ! j < a ! i]) | i <- [1 .. n]] :: Array Int Int

-- Tables that take their indices from their own bounds: array and
-- listArray fill their places at the first look-up, not when evaluated.
squares :: Array Int Int
squares = array (0, 5) [(i, i * i) | i <- range (bounds squares)]

halves :: Array Int Int
halves = listArray (1, 4) [i `div` 2 | i <- range (bounds halves)]

main :: IO ()
main = do
  print (map (elems . changed) [7, 8, 9], elems base)
  print (counts 4, counts 5)
  print stack
  let twice = [accumArray (+) 0 (0, 1) [(0, k)] | k <- [1, 2]] :: [Array Int Int]
  print (map elems twice)
  let a = listArray ((0, 0), (1, 1)) "abcd"
      b = a // [((1, 1), 'z')]
      c = accum (\e d -> if d then 'Y' else e) a [((0, 1), True), ((1, 0), False)]
  print (elems a, elems b, elems c, a ! (1, 1), b ! (1, 1))
  print (lis [5, 2, 8, 6, 3, 6, 9, 7], lis [1 .. 30], lis [30, 29 .. 1])
  print (fmap negate base, fmap (* 10) (changed 4) ! 0, bounds (fmap id base))
  print (sum (elems (listArray (1, 20000) [1 .. 20000] :: Array Int Int)))
  -- A fold that changes one place at each step, forcing its array: each
  -- array is made when it is forced, so no change waits on the one before.
  let zeros = listArray (0, 2999) (replicate 3000 0) :: Array Int Int
      filled = foldl' (\acc i -> acc // [(i, i * 2)]) zeros [0 .. 2999]
      tallied = foldl' (\acc i -> accum (+) acc [(i `mod` 7, i)]) (listArray (0, 6) (replicate 7 0)) [1 .. 3000]
  print (sum (elems filled), filled ! 2999, elems tallied)
  print (elems squares, elems halves)
