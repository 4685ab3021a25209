module Main where

import Data.List (unfoldr)

-- Lazy streams: infinite lists, knot-tying and where-bound values that are
-- only evaluated when needed.

primes :: [Int]
primes = sieve [2 ..]
  where sieve (p : xs) = p : sieve [x | x <- xs, x `mod` p /= 0]

-- primes by trial division against the list itself (knot-tying)
primes2 :: [Int]
primes2 = 2 : filter isPrime [3, 5 ..]
  where isPrime n = all (\p -> n `mod` p /= 0) (takeWhile (\p -> p * p <= n) primes2)

fibs :: [Integer]
fibs = 0 : 1 : zipWith (+) fibs (tail fibs)

hamming :: [Int]
hamming = 1 : merge3 (map (* 2) hamming) (map (* 3) hamming) (map (* 5) hamming)
  where
    merge3 a b c = merge a (merge b c)
    merge xxs@(x : xs) yys@(y : ys)
      | x < y = x : merge xs yys
      | x > y = y : merge xxs ys
      | otherwise = x : merge xs ys

triangulars :: [Int]
triangulars = scanl1 (+) [1 ..]

-- a where-bound value that would fail if forced
safeDiv :: Int -> Int -> Int
safeDiv a b
  | b == 0 = 0
  | otherwise = q
  where q = a `div` b

-- a lazy pair: the second half is never needed
firstOnly :: (Int, Int)
firstOnly = (length [1 .. 10 :: Int], error "never forced")

-- knot-tying: replace every element by the list's minimum in one pass
repMin :: [Int] -> [Int]
repMin xs = result
  where
    (m, result) = go xs
    go [] = (maxBound, [])
    go (y : ys) = let (m', ys') = go ys in (min y m', m : ys')

-- a circular, doubly-used stream: running averages
runningMeans :: [Int] -> [Int]
runningMeans xs = zipWith div (scanl1 (+) xs) [1 ..]

collatzChain :: Int -> [Int]
collatzChain = takeWhile (/= 1) . iterate step
  where step n = if even n then n `div` 2 else 3 * n + 1

digitsOf :: Int -> [Int]
digitsOf = reverse . unfoldr (\n -> if n == 0 then Nothing else Just (n `mod` 10, n `div` 10))

look :: [Int] -> [Int]
look [] = []
look (x : xs) = let (same, rest) = span (== x) xs in length same + 1 : x : look rest

main :: IO ()
main = do
  print (take 15 primes)
  print (takeWhile (< 60) primes2, primes2 !! 500)
  print (take 15 fibs, fibs !! 40)
  print (take 20 hamming)
  print (take 10 triangulars, head (dropWhile (< 1000) triangulars))
  print (map (safeDiv 100) [0, 3, 7])
  print (fst firstOnly)
  print (repMin [5, 3, 8, 1, 9, 2])
  print (runningMeans [10, 20, 30, 40, 50])
  print (collatzChain 27 !! 10, length (collatzChain 27), maximum (collatzChain 27))
  print (take 7 (cycle [1, 2, 3 :: Int]), take 5 (repeat 'x'), replicate 3 True)
  print (take 5 (iterate (* 3) (1 :: Int)), takeWhile (< 100) (map (^ 2) [1 ..]) :: [Int])
  print (zip3 [1 :: Int ..] "abc" (cycle [True, False]))
  print (take 4 (zip [0 :: Int ..] (tail (iterate (`div` 2) (100 :: Int)))))
  print (lookup 5 (zip [1 ..] (words "one two three four five six")))
  print (take 6 (iterate look [1]))
  print (digitsOf 4096, head [n | n <- [1 ..], n * n > (2000 :: Int)])
  let pythag = [(a, b, c) | c <- [1 ..], b <- [1 .. c], a <- [1 .. b], a * a + b * b == c * c] :: [(Int, Int, Int)]
  print (take 5 pythag)
  let xs = [1 ..] :: [Int]
      evens = filter even xs
      odds = filter odd xs
  print (take 5 (zipWith (*) evens odds), and (map (< 10) (take 9 xs)), or (map (> 100) xs))
  print (any (> 1000) (map (* 7) xs), elem 49 (map (^ 2) xs), takeWhile (/= ' ') (cycle "ab cd"))
