module Main where

import Data.List (unfoldr, foldl', intercalate)
import Data.Char (intToDigit, digitToInt)

-- Integer arithmetic the way number-theory exercises use it.

primes :: [Int]
primes = sieve [2 ..] where sieve (p:xs) = p : sieve [x | x <- xs, x `mod` p /= 0]

isPrime :: Int -> Bool
isPrime n = n > 1 && all (\p -> n `mod` p /= 0) (takeWhile (\p -> p * p <= n) primes)

factor :: Int -> [Int]
factor n = go n primes
  where
    go 1 _ = []
    go m (p:ps)
      | p * p > m = [m]
      | m `mod` p == 0 = p : go (m `div` p) (p:ps)
      | otherwise = go m ps

collatz :: Int -> [Int]
collatz n = takeWhile (/= 1) (iterate step n) ++ [1]
  where step k = if even k then k `div` 2 else 3 * k + 1

toBase :: Int -> Int -> String
toBase b 0 = "0"
toBase b n = reverse (unfoldr (\k -> if k == 0 then Nothing else Just (intToDigit (k `mod` b), k `div` b)) n)

fromBase :: Int -> String -> Int
fromBase b = foldl' (\acc c -> acc * b + digitToInt c) 0

digitSum :: Int -> Int
digitSum = sum . map digitToInt . show

perfect :: Int -> Bool
perfect n = sum [d | d <- [1 .. n `div` 2], n `mod` d == 0] == n

main :: IO ()
main = do
  print (take 15 primes)
  print (filter isPrime [90 .. 110])
  print (map factor [360, 97, 1001, 65536, 1234567])
  print (collatz 27 !! 10, length (collatz 27), maximum (collatz 27))
  let best = foldl' (\(bn, bl) n -> let l = length (collatz n) in if l > bl then (n, l) else (bn, bl)) (1, 1) [1 .. 300]
  print best
  putStrLn (intercalate " " [toBase b 2024 | b <- [2, 8, 10, 16]])
  print (fromBase 2 "11111101000", fromBase 16 "7e8", fromBase 8 "3750")
  print [(x, y, x `div` y, x `mod` y, x `quot` y, x `rem` y) | x <- [7, -7], y <- [2, -2]]
  print (divMod (-17) 5, quotRem (-17) 5, divMod 17 (-5), quotRem 17 (-5))
  print (gcd 12 18, gcd (-12) 18, gcd 0 5, lcm 4 6, lcm (-3) 7, lcm 0 9)
  print (2 ^ 10, (-3) ^ 3, 7 ^ 0, 10 ^ 8 :: Int)
  print (filter perfect ([1 .. 100] ++ [490 .. 500]))
  print (digitSum 98765432, sum (map digitSum [1 .. 100]))
  print (signum (-5), signum 0, signum 9, abs (-12), negate 4)
  print (even (-4), odd (-3), subtract 3 10, until (> 1000) (* 2) 1)
  print (fromIntegral (length "abc") * 2 :: Integer, toInteger (7 :: Int), fromInteger 12 :: Int)
  print (show (-5), read "-42" + (1 :: Int), read " ( 7 ) " :: Int, (read "(-3)" :: Int))
  print (sum [1 .. 100], product [1 .. 10], foldr (-) 0 [1 .. 5], foldl (-) 0 [1 .. 5])
  print (minimum [3, -1, 4], maximum "hello", max (1, 'b') (1, 'a'), min [1, 2] [1])
  print (takeWhile (< 40) (map (^ 2) [1 ..]), [x | x <- [1 .. 30], x `mod` 7 == 3])
  print (zip3 [1 :: Int ..] "abc" [True, False, True], unzip [(1, 'a'), (2, 'b')])
  print (scanl (+) 0 [1, 2, 3, 4], scanl1 max [3, 1, 4, 1, 5], scanr (+) 0 [1, 2, 3], scanr1 (-) [1, 2, 3])
