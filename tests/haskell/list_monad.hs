-- The list monad: do blocks over lists (all combinations), a failed pattern
-- in a bind (skips the element), return and >>=, Control.Monad functions at
-- lists (guard, replicateM, filterM, mapM, foldM), and a small puzzle solved
-- by search.
module Main where

import Control.Monad (guard, replicateM, filterM, foldM, msum, mplus, mzero, liftM2, join)

pairs :: [(Int, Char)]
pairs = do
  n <- [1, 2, 3]
  c <- "xy"
  return (n, c)

firsts :: [Int]
firsts = do
  (x : _) <- [[1, 2], [], [3], []]
  return x

-- SEND + MORE style, smaller: a two-digit sum AB + BA = CC with distinct digits
puzzle :: [(Int, Int, Int)]
puzzle = do
  a <- [1 .. 9]
  b <- [1 .. 9]
  guard (a /= b)
  let s = (10 * a + b) + (10 * b + a)
  c <- [1 .. 9]
  guard (s == 11 * c)
  guard (a < b)
  return (a, b, c)

powerset :: [a] -> [[a]]
powerset = filterM (const [True, False])

knightMoves :: (Int, Int) -> [(Int, Int)]
knightMoves (c, r) = do
  (dc, dr) <- [(1, 2), (2, 1), (2, -1), (1, -2), (-1, -2), (-2, -1), (-2, 1), (-1, 2)]
  let (c', r') = (c + dc, r + dr)
  guard (c' >= 1 && c' <= 8 && r' >= 1 && r' <= 8)
  return (c', r')

in3 :: (Int, Int) -> [(Int, Int)]
in3 start = return start >>= knightMoves >>= knightMoves >>= knightMoves

main :: IO ()
main = do
  print pairs
  print firsts
  print puzzle
  print (powerset "abc")
  print (replicateM 2 [0, 1 :: Int])
  print (length (replicateM 3 "abcd"))
  print (mapM (\x -> [x, -x]) [1, 2 :: Int])
  print (foldM (\acc x -> [acc + x, acc * x]) 1 [2, 3 :: Int])
  print (knightMoves (1, 1))
  print ((8, 8) `elem` in3 (1, 1), (2, 2) `elem` in3 (1, 1))
  print ([1, 2] >>= \x -> [x, x * 10 :: Int])
  print (msum [[1], [2, 3 :: Int]], [4 :: Int] `mplus` [5], (mzero :: [Int]))
  print (liftM2 (,) "ab" [True, False], join [[1 :: Int], [], [2, 3]])
  print (concat [[x, y] | (x, y) <- zip "abc" "ABC"], [1, 2, 3] >> "z")
