-- List comprehensions: several generators, guards, local let, patterns in
-- generators that skip non-matching elements, nested comprehensions, and
-- comprehensions over strings.
module Main where

pythagorean :: Int -> [(Int, Int, Int)]
pythagorean n = [(a, b, c) | c <- [1 .. n], b <- [1 .. c], a <- [1 .. b], a * a + b * b == c * c]

queens :: Int -> [[Int]]
queens n = go n
  where
    go 0 = [[]]
    go k = [q : qs | qs <- go (k - 1), q <- [1 .. n], safe q qs]
    safe q qs = and [q /= c && abs (q - c) /= d | (d, c) <- zip [1 ..] qs]

main :: IO ()
main = do
  print [x * x | x <- [1 .. 10 :: Int], odd x]
  print [(x, y) | x <- [1 .. 3 :: Int], y <- "ab"]
  print [(x, y) | x <- [1 .. 4 :: Int], y <- [x .. 4], x + y == 5]
  print (pythagorean 20)
  print [s | let k = 3 :: Int, n <- [1 .. 5], let s = n * k, s > 6]
  print [x | Just x <- [Just 1, Nothing, Just (3 :: Int)]]
  print [a + b | (a, b) <- zip [1, 2, 3] [10, 20, 30 :: Int]]
  print [c | c <- "Hello World", c `elem` ['A' .. 'Z']]
  print [[y | y <- [1 .. x]] | x <- [1 .. 4 :: Int]]
  print (length (queens 6), head (queens 8))
  print [(i, c) | (i, c) <- zip [0 :: Int ..] "abcdef", even i]
  print [() | True]
  print ([] :: [Int], [x | x <- [1 .. 10 :: Int], x > 10])
