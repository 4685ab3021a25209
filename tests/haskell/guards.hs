-- Guards and where: guards over several lines with otherwise, guards that
-- fall through to the next equation, guards in case alternatives, where
-- bindings shared by all guards, nested where, and local operators.
module Main where

classify :: Int -> String
classify n
  | n < 0 = "negative"
  | n == 0 = "zero"
  | even n, n > 100 = "big even"
  | even n = "even"
  | otherwise = "odd"

-- The first equation's guards fail for short lists and fall through.
firstTwo :: [Int] -> String
firstTwo (x : y : _)
  | x == y = "pair " ++ show x
  | x > y = "down"
firstTwo [] = "empty"
firstTwo _ = "other"

bmi :: Int -> Int -> String
bmi weight heightCm
  | index < low = "under"
  | index < high = "normal"
  | otherwise = "over"
  where
    index = weight * 10000 `div` (heightCm * heightCm)
    low = 18
    high = 25

roots :: Int -> Int -> Int -> String
roots a b c
  | disc < 0 = "none"
  | disc == 0 = "one: " ++ show (half (negate b))
  | otherwise = "two"
  where
    disc = b * b - 4 * a * c
    half x = x `div` (2 * a)

grade :: Int -> Char
grade score = case score `div` 10 of
  s | s >= 9 -> 'A'
    | s >= 8 -> 'B'
  7 -> 'C'
  _ -> 'F'

collatz :: Int -> Int
collatz n = go n 0
  where
    go 1 steps = steps
    go m steps
      | even m = go (m `div` 2) (steps + 1)
      | otherwise = go (3 * m + 1) (steps + 1)

infixl 6 |+|
(|+|) :: (Int, Int) -> (Int, Int) -> (Int, Int)
(a, b) |+| (c, d) = (a + c, b + d)

sumPairs :: [(Int, Int)] -> (Int, Int)
sumPairs ps = foldl (|+|) zero ps
  where zero = (0, 0)

main :: IO ()
main = do
  print (map classify [-5, 0, 7, 8, 200])
  print (map firstTwo [[3, 3, 1], [5, 2], [1, 9], [], [4]])
  print (bmi 60 175, bmi 50 180, bmi 90 170)
  print (roots 1 2 1, roots 1 0 1, roots 1 0 (-1))
  print (map grade [95, 85, 75, 40])
  print (map collatz [1, 6, 27])
  print (sumPairs [(1, 2), (3, 4), (5, 6)], (1, 1) |+| (2, 2) |+| (3, 3))
