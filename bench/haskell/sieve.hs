-- Primes by a sieve over a lazy infinite list.
module Main where

primes :: [Int]
primes = sieve [2 ..]
  where
    sieve (p : xs) = p : sieve [x | x <- xs, x `mod` p /= 0]

main :: IO ()
main = do
  print (primes !! 1000)
  print (sum (takeWhile (< 5000) primes))
