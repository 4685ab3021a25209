-- Lists the way programs use them: comprehensions with several generators,
-- guards, lets and patterns that skip, arithmetic sequences of Int, Char
-- and a user enumeration, mutual recursion at the top and in a where, a
-- locally polymorphic helper used at two types, and text with escapes.
module Main where

import Data.List (sortBy, groupBy, nub, partition, intercalate, transpose)
import Data.Char (toUpper, ord, chr)

data Day = Mon | Tue | Wed | Thu | Fri | Sat | Sun
  deriving (Show, Eq, Ord, Enum, Bounded)

pythag :: Int -> [(Int, Int, Int)]
pythag n = [(a, b, c) | c <- [1 .. n], b <- [1 .. c], a <- [1 .. b],
                        a * a + b * b == c * c, let g = gcd a b, g == 1]

primes :: [Int]
primes = sieve [2 ..] where sieve (p:xs) = p : sieve [x | x <- xs, x `mod` p /= 0]

pairsWithSum :: Int -> [Int] -> [(Int, Int)]
pairsWithSum s xs = [(x, y) | (i, x) <- zip [0 :: Int ..] xs, (j, y) <- zip [0 ..] xs, i < j, x + y == s]

justs :: [Maybe a] -> [a]
justs ms = [x | Just x <- ms]

isEven', isOdd' :: Int -> Bool
isEven' 0 = True
isEven' n = isOdd' (n - 1)
isOdd' 0 = False
isOdd' n = isEven' (n - 1)

-- Splits a list into alternating runs, the two helpers calling each other.
alternate :: [a] -> ([a], [a])
alternate = left
  where left [] = ([], [])
        left (x:xs) = let (a, b) = right xs in (x : a, b)
        right [] = ([], [])
        right (x:xs) = let (a, b) = left xs in (a, x : b)

-- One local helper, used at two element types.
summary :: [Int] -> String -> String
summary ns s = both ns ++ " / " ++ both s
  where both xs = show (count xs) ++ " items, ends " ++ ends xs
          where ends [] = "none"
                ends ys = "differ? " ++ show (length ys > 1)
        count :: [a] -> Int
        count = foldr (\_ k -> k + 1) 0

caesar :: Int -> String -> String
caesar k = map shift
  where shift c | c >= 'a' && c <= 'z' = rot 'a' c
                | c >= 'A' && c <= 'Z' = rot 'A' c
                | otherwise = c
        rot base c = chr (ord base + (ord c - ord base + k) `mod` 26)

table :: [[String]] -> String
table rows = intercalate "\n" [intercalate " | " [pad w cell | (w, cell) <- zip widths row] | row <- rows]
  where widths = map (maximum . map length) (transpose rows)
        pad w s = s ++ replicate (w - length s) ' '

main :: IO ()
main = do
  print (pythag 30)
  print (take 12 primes, takeWhile (< 60) (dropWhile (< 40) primes))
  print (pairsWithSum 10 [1, 9, 3, 7, 5, 5, 2])
  print (justs [Just 1, Nothing, Just 3], justs [Nothing :: Maybe Char])
  print ([x * y | x <- [1 .. 3], y <- [x .. 3]], [(x, c) | x <- [1, 2], c <- "ab"])
  print ([1, 3 .. 11], [10, 7 .. -5], [5 .. 1], take 4 [3, 3 ..], [2, 4 .. 3])
  print (['a' .. 'f'], ['a', 'c' .. 'i'], [Wed ..], [Mon, Wed ..], [Sun, Fri .. Mon])
  print ([minBound .. maxBound :: Day] == [Mon ..], fromEnum Sun, [succ Mon .. pred Sun])
  print (map isEven' [0, 7, 10], alternate "abcdefg", alternate [1 :: Int])
  putStrLn (summary [1, 2, 3] "x")
  putStrLn (caesar 3 "Hello, World! xyz")
  putStrLn (caesar (-3) (caesar 3 "round trip"))
  putStrLn (table [["name", "qty"], ["apple", "3"], ["kiwi", "12"]])
  let s = "tab\there \"quoted\" back\\slash \65\66\x43 \o101 nul-free\nline two"
  putStrLn s
  print s
  print (length s, ['\n', '\'', '\t', '\\', '\DEL', '\200'], "\200\&5\SO\&H\1\&2", "a\
         \b")
  print (map toUpper "shout", words "  many   spaces here ", unwords ["a", "b"], lines "x\ny\n\nz")
  let byLen = groupBy (\a b -> length a == length b) (sortBy (\a b -> compare (length a) (length b)) (words "a bb cc d eee ff g"))
  print (byLen, nub [3, 1, 3, 2, 1 :: Int], partition even [1 .. 10 :: Int])
  print (zip3 [1 :: Int ..] "abc" [True, False], unzip [(1 :: Int, 'a'), (2, 'b')], lookup 2 (zip [1 :: Int ..] "xyz"))
  print (foldl (flip (:)) [] [1, 2, 3 :: Int], scanl (+) 0 [1, 2, 3 :: Int], scanr1 max [3, 1, 4, 1, 5 :: Int], iterate (* 2) 1 !! 10 :: Int)
