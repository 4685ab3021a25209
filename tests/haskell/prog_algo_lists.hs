module Main where

import Data.List
import Data.Char (toUpper, isDigit, isSpace)

-- Data.List over a small roster: sorting, grouping, set operations and
-- searching, checked against hand-worked results.

type Person = (String, Int, Char)

roster :: [Person]
roster =
  [ ("ada", 36, 'b'), ("bob", 25, 'a'), ("cy", 36, 'a'), ("dee", 19, 'c')
  , ("eve", 25, 'b'), ("fay", 41, 'a'), ("gus", 19, 'b') ]

name :: Person -> String
name (n, _, _) = n

age :: Person -> Int
age (_, a, _) = a

team :: Person -> Char
team (_, _, t) = t

byAgeThenName :: Person -> Person -> Ordering
byAgeThenName p q = case compare (age p) (age q) of
  EQ -> compare (name q) (name p)
  o -> o

main :: IO ()
main = do
  putStrLn "-- sorting (stable)"
  print (map name (sortBy (\p q -> compare (age p) (age q)) roster))
  print (map name (sortBy byAgeThenName roster))
  print (sort "mississippi", sort [3, 1, 2, 1 :: Int], reverse (sort [5, -2, 0 :: Int]))
  print (insert 4 [1, 3, 5, 7 :: Int], insert 0 [1, 2 :: Int], insert 9 [1, 2 :: Int])
  putStrLn "-- grouping"
  let byTeam = groupBy (\p q -> team p == team q) (sortBy (\p q -> compare (team p) (team q)) roster)
  print [(team (head g), map name g) | g <- byTeam]
  print (map (\g -> (head g, length g)) (group (sort "abracadabra")))
  print (groupBy (\a b -> a <= b) [1, 2, 3, 2, 5, 1, 0, 4 :: Int])
  print (nub [3, 1, 3, 2, 1 :: Int], nub "hello world", nubBy (\a b -> a `mod` 3 == b `mod` 3) [1 .. 10 :: Int])
  print (partition even [1 .. 10 :: Int], partition isDigit "a1b2c3")
  print (transpose ["abc", "de", "fghi"], transpose [[1, 2, 3], [4, 5, 6 :: Int]])
  putStrLn "-- searching"
  print ("ab" `isPrefixOf` "abc", "bc" `isSuffixOf` "abc", "ss" `isInfixOf` "mississippi", "" `isInfixOf` "")
  print ("abd" `isPrefixOf` "abc", "abc" `isSuffixOf` "bc", "pp" `isInfixOf` "mississipi")
  print (find (\p -> age p > 30) roster, findIndex (> 3) [1, 5, 2, 7 :: Int], elemIndex 'c' "abcabc")
  print (elemIndices 'a' "banana", findIndices even [1, 2, 4, 5, 6 :: Int], lookup "cy" [(name p, age p) | p <- roster])
  print (lookup "zed" [(name p, age p) | p <- roster])
  putStrLn "-- set-like operations"
  print (delete 3 [1, 3, 2, 3 :: Int], [1, 2, 3, 4, 3, 2 :: Int] \\ [2, 3], "hello" \\ "lol")
  print (union [1, 2, 3] [3, 4, 1, 5 :: Int], intersect [1, 2, 3, 4] [4, 2, 2, 6 :: Int], union "aab" "bcc")
  print (intersect "mississippi" "sip")
  putStrLn "-- splitting and zipping"
  print (span even [2, 4, 5, 6 :: Int], break (== ' ') "hello world", splitAt 2 "haskell", splitAt 10 "abc", splitAt (-1) "abc")
  print (unzip3 [(1, 'a', True), (2, 'b', False) :: (Int, Char, Bool)], zip3 "ab" [1, 2, 3 :: Int] [(), ()])
  print (unzip (zip [1 .. 5 :: Int] "hello"), zipWith3 (\a b c -> a + b * c) [1, 2] [3, 4] [5, 6 :: Int])
  print (inits "abc", tails "abc", subsequences "abc")
  print (permutations [1, 2, 3 :: Int])
  print (intersperse ',' "abc", concat (intersperse ", " ["x", "y", "z"]), concatMap show [1, 2, 3 :: Int])
  print (replicate 3 "ab", splitAt 3 (replicate 5 'z'), words "  two  words ")
  print (unwords ["a", "b"], lines "x\ny\n", unlines ["p", "q"])
  putStrLn "-- folds"
  print (foldl (-) 100 [1, 2, 3 :: Int], foldr (-) 100 [1, 2, 3 :: Int], foldl1 max [3, 9, 2 :: Int], foldr1 (-) [10, 4, 3 :: Int])
  print (scanl (+) 0 [1, 2, 3, 4 :: Int], scanr (+) 0 [1, 2, 3, 4 :: Int], scanl1 (*) [1 .. 6 :: Int], scanr1 max [3, 1, 4, 1, 5 :: Int])
  print (foldl (flip (:)) [] "abc", foldr (\c acc -> toUpper c : acc) "" "shout", foldl' (+) 0 [1 .. 1000 :: Int])
  print (mapAccumL (\acc x -> (acc + x, acc * x)) 0 [1, 2, 3 :: Int], mapAccumR (\acc x -> (acc + x, acc * x)) 0 [1, 2, 3 :: Int])
  print (and [], or [], all even [2, 4 :: Int], any odd [2, 4 :: Int])
  print (sum [] :: Int, product [] :: Int)
  print (maximumBy (\a b -> compare (age a) (age b)) roster, minimumBy (\a b -> compare (age a) (age b)) roster)
  print (genericLength "abcd" :: Integer, zip "ab" (tails "ab"), iterate (drop 2) [1 .. 7 :: Int] !! 2)
  print (dropWhileEnd isSpace "trim me   ", stripPrefix "foo" "foobar", stripPrefix "x" "foobar")
  print (sortOn negate [3, 1, 2 :: Int], insertBy (\a b -> compare b a) 3 [5, 4, 2, 1 :: Int], deleteBy (\a b -> a == b + 1) 3 [1, 2, 3 :: Int])
  print (unionBy (\a b -> toUpper a == toUpper b) "abc" "BCD", intersectBy (\a b -> a == b * 2) [2, 4, 6] [1, 2 :: Int])
  print (lookup 2 (zip [1 ..] (transpose ["ace", "bdf"])), isSubsequenceOf "ace" "abcde", zip [1 :: Int ..] (group [1, 1, 2, 3, 3, 3 :: Int]))
