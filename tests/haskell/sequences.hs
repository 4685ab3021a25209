-- Arithmetic sequences: Int with and without a step, upwards, downwards,
-- empty and single-element ranges, the whole Latin-1 Char range, Char and
-- Bool ranges, a derived Enum type, and infinite ranges cut by
-- take.
module Main where

data Day = Mon | Tue | Wed | Thu | Fri | Sat | Sun deriving (Show, Eq, Ord, Enum, Bounded)

main :: IO ()
main = do
  print [1 .. 10 :: Int]
  print [1, 3 .. 10 :: Int]
  print [10, 8 .. 1 :: Int]
  print [5 .. 1 :: Int]
  print [5, 6 .. 4 :: Int]
  print [3 .. 3 :: Int]
  print [-3 .. 3 :: Int]
  print [7, 7 .. 6 :: Int]
  print (take 4 [7, 7 .. 9 :: Int])
  print (take 5 [100, 90 ..] :: [Int])
  print (take 3 [10 ..] :: [Int])
  print ['a' .. 'j']
  print ['a', 'c' .. 'k']
  print ['z', 'y' .. 'u']
  print [False ..]
  print [LT ..]
  print [Wed ..]
  print [Mon, Wed ..]
  print [Sun, Fri ..]
  print [Tue .. Fri]
  print ([minBound .. maxBound] :: [Day])
  print (map fromEnum [Mon, Sun], toEnum 3 :: Day, succ Mon, pred Sun)
  print (sum [1 .. 100 :: Int], length [1, 4 .. 1000 :: Int])
  print (length ['\0' ..])
