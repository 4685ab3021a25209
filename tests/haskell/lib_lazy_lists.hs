module Main where

import Data.List

-- The list functions on endless lists: each takes only what the result
-- needs.

main :: IO ()
main = do
  print (take 5 (nub (cycle [3, 1, 3, 2, 1, 4, 5, 9 :: Int])), take 3 (group (cycle "aab")), [1, 2] `isPrefixOf` [1 :: Int ..])
  print (take 3 (map (take 2) (tails [1 :: Int ..])), take 4 (inits [1 :: Int ..]), take 5 (intersperse 0 [1 :: Int ..]))
  print (take 5 (scanl (+) 0 [1 :: Int ..]), take 4 (subsequences [1 :: Int ..]), take 3 (map (take 3) (transpose [[1 :: Int ..], [10 ..]])))
  print (take 5 (snd (mapAccumL (\a x -> (a + x, a)) 0 [1 :: Int ..])), fst (span even ([2, 4, 6, 7] ++ [1 ..])) :: [Int])
  print (take 3 (fst (partition even [1 :: Int ..])), take 3 (snd (partition even [1 :: Int ..])), take 3 (fst (unzip (zip [1 :: Int ..] "abc"))))
  print (take 4 (zip3 [1 :: Int ..] (cycle "xy") (repeat True)), lookup 5 (zip [1 :: Int ..] ['a' ..]), find (> 10) [1 :: Int ..])
  print (take 3 (lines (cycle "ab\n")), take 3 (words (cycle "hi  ")), elemIndex 7 [1 :: Int ..], findIndex (> 3) [1 :: Int ..])
  print ([5, 6] `isInfixOf` [1 :: Int ..], take 5 (concat (repeat [1, 2 :: Int])), take 4 (concatMap (replicate 2) [1 :: Int ..]))
  print (take 5 (unfoldr (\n -> Just (n, n * 2)) (1 :: Int)), take 3 (iterate' (* 3) (1 :: Int)), take 4 (zipWith3 (\a b c -> a + b + c) [1 ..] [10 ..] [100 :: Int ..]))
  print (take 3 (filter ((== 0) . (`mod` 7)) [1 :: Int ..]), takeWhile (< 20) (map (* 3) [1 :: Int ..]), take 3 (dropWhile (< 5) [1 :: Int ..]))
  print (take 6 (insert 3 [1 :: Int ..]), take 4 (delete 2 [1 :: Int ..]), take 3 ([1 :: Int ..] \\ [2, 3]), take 4 (union [1, 2 :: Int] [5 ..]))
  print (take 3 (intersect [1 :: Int ..] [2, 4, 6]), take 5 (fst (splitAt 5 [1 :: Int ..])), take 4 (snd (break (> 3) [1 :: Int ..])))
  print (mapAccumR (\a x -> (a + x, a * x)) 0 [1, 2, 3 :: Int], take 5 (scanl' (+) 0 [1 :: Int ..]), take 3 (sortOn negate [3, 1, 2 :: Int]))
  print (head (permutations [1 :: Int ..]) !! 3, take 2 (map (take 3) (permutations [1 :: Int ..])), and (map (< 5) [1 :: Int ..]), or (map (> 5) [1 :: Int ..]))
  print (take 3 (zip4 [1 :: Int ..] "abc" [True ..] [LT ..]), take 3 (genericTake (10 :: Integer) [1 :: Int ..]), stripPrefix [1, 2] [1 :: Int, 2, 3])
  print (take 3 (foldr (\x acc -> x : acc) [] [1 :: Int ..]), any (> 100) [1 :: Int ..], all (< 100) [1 :: Int ..], take 3 (cycle [[1 :: Int]]))
  print (take 4 (groupBy (\a b -> even a == even b) ([2, 4, 1, 3, 6] ++ [8 :: Int ..])), take 3 (nubBy (\a b -> a `mod` 5 == b `mod` 5) [1 :: Int ..]))
  print (take 5 (dropWhileEnd (== ' ') "ab  c  "), take 3 (zipWith (,) "abc" [1 :: Int ..]), uncons [1 :: Int ..] >>= Just . fst)
  print (take 3 (fst (span (> 0) [1 :: Int ..])), take 3 (fst (break (< 0) [1 :: Int ..])), take 3 (snd (span (< 3) [1 :: Int ..])))
  print (length (fst (span (< 20000) [1 :: Int ..])), take 3 ((\(a, _, _) -> a) (unzip3 (zip3 [1 :: Int ..] "abc" [True ..]))))
