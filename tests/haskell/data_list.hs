-- Data.List: sorting (stable sortBy), nub, grouping, set operations,
-- prefixes and suffixes, splitting, transposition, subsequences, folds,
-- unfoldr and mapAccumL, and a qualified import.
module Main where

import Data.List
import qualified Data.List as L

main :: IO ()
main = do
  print (sort [5, 2, 8, 1, 9, 3 :: Int], sort "banana", sort [(2, 'b'), (1, 'z'), (2, 'a')])
  print (sortBy (\a b -> compare (snd a) (snd b)) [(1 :: Int, 'c'), (2, 'a'), (3, 'c'), (4, 'a')])
  print (sortOn negate [3, 1, 2 :: Int], insert 4 [1, 3, 5, 7 :: Int])
  print (nub [3, 1, 3, 2, 1 :: Int], delete 'a' "banana", "abcd" \\ "bd", union "abc" "bcd", intersect "abcd" "bdx")
  print (group [1, 1, 2, 3, 3, 3, 1 :: Int], groupBy (\a b -> even a == even b) [2, 4, 1, 3, 6 :: Int])
  print (partition odd [1 .. 10 :: Int], splitAt 3 "abcdef", span (< 3) [1 .. 6 :: Int])
  print (isPrefixOf "ab" "abc", isSuffixOf "bc" "abc", isInfixOf "ell" "hello", stripPrefix "foo" "foobar")
  print (intercalate ", " ["x", "y", "z"], intersperse ',' "abc", transpose ["abc", "de", "fghi"])
  print (subsequences "abc", tails [1, 2 :: Int], inits "ab")
  print (find even [1, 3, 4, 5 :: Int], findIndex (> 2) [1, 2, 3, 4 :: Int], elemIndex 'c' "abc", elemIndices 1 [1, 2, 1 :: Int])
  print (foldl' (flip (:)) [] [1, 2, 3 :: Int], maximumBy (\a b -> compare (length a) (length b)) ["a", "abc", "ab"])
  print (minimumBy (\a b -> compare (abs a) (abs b)) [-3, 2, -1, 4 :: Int])
  print (unfoldr (\n -> if n > 60 then Nothing else Just (n, n * 2)) (1 :: Int))
  print (mapAccumL (\acc x -> (acc + x, acc)) 0 [1, 2, 3, 4 :: Int])
  print (genericLength "four" :: Integer, zip3 [1, 2 :: Int] "ab" [True, False], lookup 2 [(1, "one"), (2 :: Int, "two")])
  print (L.sort [3, 2, 1 :: Int], L.map (* 2) [1, 2 :: Int], L.foldr (-) 0 [10, 3 :: Int])
  print (dropWhileEnd (== ' ') "trim me   ", words "  several   spaces here ", unwords ["a", "b"])
  print (and [], or [], all even [2, 4 :: Int], any odd [2, 4 :: Int], concat [[1], [2, 3 :: Int]], iterate (`div` 2) 100 !! 3 :: Int)
  print (zipWith3 (\a b c -> a + b * c) [1, 2] [3, 4] [5, 6 :: Int], unzip3 [(1 :: Int, 'a', True), (2, 'b', False)])
  print (foldr1 (-) [10, 4, 3 :: Int], foldl1 (-) [10, 4, 3 :: Int], scanl1 (+) [1, 2, 3 :: Int], scanr1 (+) [1, 2, 3 :: Int])
