module Main where

import Data.List

-- Data.List and Prelude functions used on endless lists: each result is
-- taken only as far as it is defined.

main :: IO ()
main = do
  let nats = [1 ..] :: [Int]
  print (take 3 (nub (cycle [1, 2, 3 :: Int])), take 3 (group (cycle [1, 1, 2 :: Int])))
  print (take 3 (transpose [nats, map (* 10) nats]), take 3 (fst (partition even nats)), take 3 (snd (partition even nats)))
  print (take 3 (fst (unzip (zip nats nats))), take 3 (inits nats), map (take 2) (take 2 (tails nats)))
  print ([3, 4] `isInfixOf` nats, [1, 2] `isPrefixOf` nats, take 5 (intersperse 0 nats))
  print (take 5 (concatMap (\x -> [x, x]) nats), and (map (< 5) nats), or (map (> 5) nats), any (> 9) nats, all (< 9) nats)
  print (take 3 (zip3 nats (cycle "ab") (repeat True)), take 5 (scanl (+) 0 nats), takeWhile (< 20) (scanl1 (+) nats))
  print (take 5 (insert 3 nats), take 5 (union nats [2]), take 2 (intersect nats [2, 4]), take 3 (delete 3 nats), take 3 (nats \\ [2]))
  print (lookup 5 (zip nats "abcdefg"), elemIndex 7 nats, findIndex (> 3) nats, fst (splitAt 3 nats), take 3 (snd (splitAt 3 nats)))
  print (take 4 (unfoldr (\n -> Just (n, n * 2)) (1 :: Int)), take 3 (snd (mapAccumL (\a x -> (a + x, a)) 0 nats)))
  print (take 3 (zipWith3 (\a b c -> a + b + c) nats nats nats), take 3 (foldr (\x acc -> x : acc) [] nats), foldr (&&) True (map (< 3) nats))
  print (take 5 (subsequences nats), take 2 (map (take 3) (iterate (drop 3) nats)), head (filter ((> 50) . (^ 2)) nats))
  print (take 3 (words (cycle "ab cd ")), take 2 (lines (cycle "x\ny\n")), take 3 (map fst (iterate (\(a, b) -> (b, a + b)) (0 :: Int, 1))))
  print (take 3 (sortBy compare [3, 1, 2 :: Int]), takeWhile (/= 1) (iterate (\n -> if even n then n `div` 2 else 3 * n + 1) (6 :: Int)))
  print (take 3 [x | Just x <- map (\n -> if odd n then Just n else Nothing) nats], take 4 (dropWhile (< 10) nats), last (take 100 nats))
  let primes = sieve [2 ..] where sieve (p : xs) = p : sieve [x | x <- xs, x `mod` p > 0]
  print (takeWhile (< 40) primes, zip (take 3 primes) (tail primes), genericLength (take 7 primes) :: Integer)
