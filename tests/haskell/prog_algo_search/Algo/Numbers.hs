module Algo.Numbers
  ( primesUpTo
  , factorize
  , totient
  , perfect
  , egcd
  , modPow
  , collatzLongest
  ) where

import Data.Array
import Data.List (group, foldl')

-- sieve of Eratosthenes over an accumArray of crossed-off marks
primesUpTo :: Int -> [Int]
primesUpTo n
  | n < 2 = []
  | otherwise = [i | (i, False) <- assocs sieve]
  where
    sieve = accumArray (\_ b -> b) False (2, n)
              [(m, True) | i <- [2 .. isqrt n], m <- [i * i, i * i + i .. n]]
    isqrt k = floor' k
    floor' k = last (takeWhile (\x -> x * x <= k) [1 ..])

factorize :: Int -> [(Int, Int)]
factorize = map (\g -> (head g, length g)) . group . go 2
  where
    go d m
      | m < 2 = []
      | d * d > m = [m]
      | m `mod` d == 0 = d : go d (m `div` d)
      | otherwise = go (d + 1) m

totient :: Int -> Int
totient n = foldl' (\acc (p, _) -> acc `div` p * (p - 1)) n (factorize n)

perfect :: Int -> Bool
perfect n = n > 1 && sum [d | d <- [1 .. n `div` 2], n `mod` d == 0] == n

-- extended Euclid: egcd a b = (g, x, y) with a*x + b*y = g
egcd :: Int -> Int -> (Int, Int, Int)
egcd a 0 = (a, 1, 0)
egcd a b = let (g, x, y) = egcd b (a `mod` b) in (g, y, x - (a `div` b) * y)

modPow :: Int -> Int -> Int -> Int
modPow _ 0 m = 1 `mod` m
modPow b e m
  | even e = let h = modPow b (e `div` 2) m in h * h `mod` m
  | otherwise = b * modPow b (e - 1) m `mod` m

collatzLongest :: Int -> (Int, Int)
collatzLongest n = foldl' better (1, 1) [1 .. n]
  where
    better (bestN, bestL) k = let l = len k in if l > bestL then (k, l) else (bestN, bestL)
    len :: Int -> Int
    len 1 = 1
    len k = 1 + len (if even k then k `div` 2 else 3 * k + 1)
