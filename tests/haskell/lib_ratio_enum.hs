module Main where

import Data.Ratio

-- Exact fractions and enumerations.

data Colour = Red | Orange | Yellow | Green | Blue | Indigo | Violet
  deriving (Show, Read, Eq, Ord, Enum, Bounded)

harmonic :: Int -> Rational
harmonic n = sum [1 % fromIntegral k | k <- [1 .. n]]

-- Egyptian fractions by the greedy method.
egyptian :: Rational -> [Integer]
egyptian r
  | r <= 0 = []
  | numerator r == 1 = [denominator r]
  | otherwise = let d = (denominator r + numerator r - 1) `div` numerator r
                in d : egyptian (r - 1 % d)

continued :: Rational -> [Integer]
continued r = let (q, f) = properFraction r
              in if f == 0 then [q] else q : continued (recip f)

mean :: [Rational] -> Rational
mean xs = sum xs / fromIntegral (length xs)

main :: IO ()
main = do
  print (3 % 4 + 1 % 4 :: Rational, 1 % 3 - 1 % 2 :: Rational, (2 % 3) * (9 % 4) :: Rational)
  print ((-3) % 6 :: Rational, 3 % (-6) :: Rational, numerator (6 % 8), denominator (6 % (-8)))
  print (harmonic 6, map harmonic [1 .. 4])
  print (egyptian (4 % 13), egyptian (5 % 6))
  print (continued (415 % 93), continued (-7 % 3))
  print (mean [1 % 2, 1 % 3, 1 % 6], recip (5 % 7 :: Rational), (1 % 2) ^ 5 :: Rational)
  print (Just (-1 % 2 :: Rational), [1 % 2, -3 % 4 :: Rational])
  print (truncate (7 % 2 :: Rational) :: Int, round (7 % 2 :: Rational) :: Int, round (5 % 2 :: Rational) :: Int,
         ceiling (7 % 2 :: Rational) :: Int, floor (-7 % 2 :: Rational) :: Int, round (-5 % 2 :: Rational) :: Int)
  print (compare (1 % 3) (2 % 7 :: Rational), maximum [1 % 3, 2 % 5, 3 % 8 :: Rational], abs (-2 % 9 :: Rational))
  print (toRational (5 :: Int), fromRational (7 % 2) :: Rational, signum (-3 % 4 :: Rational))
  print [1 % 2, 1 .. 3 :: Rational]
  print (read "3 % 4" :: Rational, read "(-1) % 2" :: Rational)
  print [minBound .. maxBound :: Colour]
  print (succ Red, pred Violet, [Red, Yellow ..], [Violet, Indigo .. Orange], fromEnum Blue, toEnum 2 :: Colour)
  print (['a' .. 'j'], ['a', 'c' .. 'k'], ['z', 'x' .. 'q'], succ 'y', pred 'b', fromEnum 'A', toEnum 98 :: Char)
  print ([1 .. 5], [1, 3 .. 10], [10, 8 .. 1], [5 .. 1], [3, 3 .. 3] == take 0 [3 :: Int], take 4 [7, 7 ..])
  print ([-3 .. 2], [2, -1 .. -8], take 5 [0, -5 ..], [False ..], [LT ..], succ False, [minBound .. maxBound :: Bool])
  print (map fromEnum "Haskell", (read "[Red,Blue]" :: [Colour]), (minBound, maxBound) :: (Colour, Bool))
  print ([x | x <- [minBound .. maxBound], x /= Green] :: [Colour], length ['\0' .. '\255'])
  print (zip [Red ..] "abc", lookup Blue (zip [Red ..] [0 :: Int ..]), cycle [Red, Blue] !! 5)
