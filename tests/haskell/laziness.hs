-- Laziness: infinite lists (naturals, Fibonacci numbers, primes by a sieve),
-- cycle and iterate, values never forced (undefined and error inside unused
-- parts), knot-tying through a lazy recursive definition, and short-circuit
-- operators.
module Main where

nats :: [Int]
nats = [0 ..]

fibs :: [Int]
fibs = 0 : 1 : zipWith (+) fibs (tail fibs)

primes :: [Int]
primes = sieve [2 ..]
  where sieve (p : xs) = p : sieve [x | x <- xs, x `mod` p /= 0]

hammings :: [Int]
hammings = 1 : merge3 (map (* 2) hammings) (map (* 3) hammings) (map (* 5) hammings)
  where
    merge3 a b c = merge a (merge b c)
    merge xxs@(x : xs) yys@(y : ys)
      | x < y = x : merge xs yys
      | x > y = y : merge xxs ys
      | otherwise = x : merge xs ys

data Stream = Cons Int Stream

from :: Int -> Stream
from n = Cons n (from (n + 1))

takeS :: Int -> Stream -> [Int]
takeS 0 _ = []
takeS n (Cons x s) = x : takeS (n - 1) s

main :: IO ()
main = do
  print (take 10 nats)
  print (takeWhile (< 100) fibs)
  print (take 15 primes)
  print (primes !! 200)
  print (take 15 hammings)
  print (take 7 (cycle "ab"), take 5 (iterate (* 3) 1))
  print (fst (1 :: Int, undefined :: Int), length [undefined, undefined :: Int])
  print (take 3 (map (`div` 0) [1, 2, 3 :: Int]) `seq` "not forced")
  print (False && undefined, True || error "never", const 'k' (error "unused" :: Int))
  let xs = 1 : map (* 2) xs
  print (take 8 xs :: [Int])
  print (takeS 5 (from 10))
  print (head [x | x <- [1 :: Int ..], x * x > 2000])
  print (zip [1 :: Int ..] "abc")
  print (sum (takeWhile (< 1000) (filter odd (map (^ 2) [1 ..]))) :: Int)
