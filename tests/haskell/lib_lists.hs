module Main where

import Data.List
import Data.Char (isSpace, isUpper, toLower, isDigit)
import Data.Maybe (fromMaybe, catMaybes)

-- The rest of Data.List in small tasks: grouping runs, splitting on a
-- separator, sliding windows, zips of four lists, generic lengths, folds
-- from the right and accumulating maps.

splitOn :: Char -> String -> [String]
splitOn sep s = case break (== sep) s of
                  (chunk, []) -> [chunk]
                  (chunk, _ : rest) -> chunk : splitOn sep rest

windows :: Int -> [a] -> [[a]]
windows n xs = takeWhile ((== n) . length) (map (take n) (tails xs))

camelWords :: String -> [String]
camelWords = map (map toLower) . groupBy (\_ b -> not (isUpper b))

runningTotals :: [Int] -> (Int, [Int])
runningTotals = mapAccumL (\acc x -> (acc + x, acc + x)) 0

main :: IO ()
main = do
  let csv = "name,age,city\nann,31,york\nbob,,leeds\n"
      rows = map (splitOn ',') (lines csv)
  print rows
  print (transpose rows, map (fromMaybe "?" . find (not . null)) (transpose (tail rows)))
  print (windows 3 [1 .. 6 :: Int], windows 4 "ab", camelWords "parseHttpRequestLine")
  print (runningTotals [3, 1, 4, 1, 5], mapAccumR (\acc x -> (acc + x, acc * x)) 0 [1, 2, 3 :: Int])
  print (zip4 [1 :: Int ..] "abc" [True, False, True] ["x", "y", "z"], zipWith4 (\a b c d -> a + b + c + d) [1] [2] [3] [4 :: Int])
  print (genericLength "four" :: Integer, genericTake (2 :: Integer) "abc", genericDrop (1 :: Integer) "abc",
         genericSplitAt (1 :: Integer) "xy", genericIndex "hello" (4 :: Integer), genericReplicate (3 :: Integer) 'r')
  print (foldr1 (-) [10, 3, 2 :: Int], foldl1 (-) [10, 3, 2 :: Int], foldl1' max [3, 9, 2 :: Int], scanr1 (+) [1, 2, 3 :: Int])
  print (unfoldr (\n -> if n > 100 then Nothing else Just (n, n * 2)) 1, iterate (`div` 2) 100 !! 3, until (> 100) (* 3) 1)
  print (span isDigit "123abc", break (== ' ') "hello world", splitAt 2 [1, 2, 3 :: Int], splitAt (-1) "ab", splitAt 9 "ab")
  print (lookup 'b' (zip "abc" [1 :: Int ..]), elem 3 [1, 2, 3 :: Int], notElem 'z' "abc", filter (`notElem` "aeiou") "education")
  print (nubBy (\a b -> a `mod` 3 == b `mod` 3) [1 .. 10 :: Int], unionBy (\a b -> toLower a == toLower b) "abc" "BCD",
         intersectBy (\a b -> a == b * 2) [2, 4, 6, 8] [1, 2 :: Int], deleteBy (\a b -> a < b) 3 [1, 5, 2, 7 :: Int])
  print (insert 'c' "abde", group "aabccc", inits [1, 2 :: Int], isPrefixOf "" "x", isSuffixOf "ab" "b", isInfixOf "" "")
  print (intersperse ',' "abc", intercalate ", " ["x"], intercalate ", " [], subsequences [1, 2 :: Int], uncons "ab", uncons "")
  print (lines "one\n\ntwo\n", lines "no newline", lines "", lines "\n", words "\ttab\nnew line  ", unlines ["a", "b"], unwords ["a", "b"])
  print (dropWhileEnd isSpace "trim me   ", dropWhile isSpace "   lead", reverse (dropWhile isSpace (reverse "x  ")))
  print (partition even [1 .. 10 :: Int], sortOn snd [(1, 'c'), (2, 'a'), (3, 'b') :: (Int, Char)], elemIndices 2 [2, 1, 2 :: Int])
  print (findIndices isUpper "aBcDe", elemIndex 9 [1, 2 :: Int], find (> 10) [1 .. 5 :: Int], lookup 5 [] :: Maybe Int)
  print (maximumBy (\a b -> compare (length a) (length b)) ["a", "abc", "ab"], minimumBy (\a b -> compare (abs a) (abs b)) [-3, 2, -1 :: Int])
  print (and [], or [], all even [2, 4 :: Int], any odd [2, 4 :: Int], concat [[1], [2, 3 :: Int]], concatMap show [1, 2, 3 :: Int])
  print (zip [1, 2, 3 :: Int] "ab", unzip3 [(1 :: Int, 'a', "x")], zipWith3 zip3 [[1 :: Int]] ["a"] [[True]], replicate 0 'x', last [1, 2 :: Int], init "abc")
  print (stripPrefix "abc" "abcdef", catMaybes [stripPrefix "x" "xy", stripPrefix "q" "xy"], [1, 2, 3] \\ [2 :: Int], cycle "ab" !! 101)
  print (take 10 (cycle [1, 2, 3 :: Int]), take 3 (repeat 'x'), iterate (* 2) 1 !! 20, reverse "", null [], length [[]])
