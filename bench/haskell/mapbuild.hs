-- A Data.Map of 30,000 entries built by inserting keys in a scrambled order,
-- then looked up, folded over and counted.
module Main where

import qualified Data.Map as M
import Data.List (foldl')

-- A scrambled walk over 0 .. 32767 that visits each number once: a full
-- period linear congruential step modulo 2^15.
scramble :: Int -> Int
scramble x = (x * 1101 + 12345) `mod` 32768

keys :: [Int]
keys = take 30000 (iterate scramble 7)

-- Hugs's Data.Map gives lookup a result in any monad: fix it to Maybe.
look :: Int -> M.Map Int Int -> Maybe Int
look = M.lookup

build :: [Int] -> M.Map Int Int
build = foldl' (\m k -> M.insert k (k `mod` 1000) m) M.empty

main :: IO ()
main = do
  let m = build keys
  print (M.size m)
  print (sum (M.elems m))
  print (take 5 (M.toList m), take 3 (reverse (M.keys m)))
  -- The values of the first five keys inserted and of the last five.
  print [look k m | k <- take 5 keys ++ take 5 (drop 29995 keys)]
  print (length (filter (\k -> M.member k m) [0 .. 2000]))
  -- How often the first hundred values occur, through insertWith.
  let counts = foldl' (\c v -> if v < 100 then M.insertWith (+) v (1 :: Int) c else c) M.empty (M.elems m)
  print (M.size counts, look 0 counts, look 99 counts)
