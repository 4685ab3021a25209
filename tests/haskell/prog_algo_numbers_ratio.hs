module Main where

import Data.Ratio

-- negative literals in patterns, n+k-free recursion, showsPrec with negatives,
-- Ratio arithmetic and integral conversions

data Shape = Circle Int | Rect Int Int deriving (Show, Eq, Ord)

sign :: Int -> String
sign (-1) = "minus one"
sign 0 = "zero"
sign n | n < 0 = "negative" | otherwise = "positive"

fact :: Integer -> Integer
fact 0 = 1
fact n = n * fact (n - 1)

binom :: Int -> Int -> Int
binom n k = product [n - k + 1 .. n] `div` product [1 .. k]

harmonic :: Int -> Rational
harmonic n = sum [1 % fromIntegral k | k <- [1 .. n]]

egyptian :: Rational -> [Integer]
egyptian r
  | r == 0 = []
  | numerator r == 1 = [denominator r]
  | otherwise = let d = (denominator r + numerator r - 1) `div` numerator r
                in d : egyptian (r - 1 % d)

main :: IO ()
main = do
  print (map sign [-1, 0, -7, 7])
  print (Just (-3), [Left (-1), Right 2], Circle (-2), Rect 3 (-4))
  print (showsPrec 11 (-5 :: Int) "", show (negate 0 :: Int), (-7) `divMod` (2 :: Int))
  print (fact 12, binom 10 3, binom 12 6, map (binom 6) [0 .. 6])
  print (harmonic 6, numerator (harmonic 10), denominator (harmonic 10))
  print (3 % 4 + 1 % 4 :: Rational, (2 % 3) * (3 % 5) :: Rational, recip (5 % 7) :: Rational, (-3) % 6 :: Rational)
  print (egyptian (4 % 13), egyptian (5 % 6))
  print (compare (1 % 3) (2 % 7 :: Rational), truncate (7 % 2 :: Rational) :: Int, round (5 % 2 :: Rational) :: Int, floor ((-7) % 2 :: Rational) :: Int, ceiling (7 % 3 :: Rational) :: Int)
  print (properFraction (17 % 5 :: Rational) :: (Int, Rational))
  print (fromIntegral (maxBound :: Int) + (0 :: Integer) > 0, toInteger (minBound :: Int) < 0)
  print (map (`rem` 4) [-9 .. -5 :: Int], map (`mod` 4) [-9 .. -5 :: Int])
  print (gcd (-15) 0 :: Int, lcm 4 (-6) :: Int, gcd 1 1 :: Int, signum (-0 :: Int))
  print (even (-4 :: Int), odd (-3 :: Int), even (0 :: Int), 7 ^ (0 :: Int) :: Int, (-1) ^ (7 :: Int) :: Int)
  print ([x | x <- [1 .. 50 :: Int], x `mod` 7 == 3], [c | c <- ['a' .. 'z'], c `elem` "aeiou"])
  print (sum (takeWhile (< 1000) (filter odd (map (^ 2) [1 ..]))) :: Int)
  print (until ((> 100) . fst) (\(a, b) -> (a + b, a)) (1 :: Int, 1 :: Int))
  print (fromEnum 'z' - fromEnum 'a', toEnum (fromEnum 'a' + 25) :: Char, [toEnum 65 .. 'E'])
  print (enumFromThenTo 'a' 'e' 'z', enumFromTo 10 (15 :: Int), take 3 (enumFrom 'x'), take 3 (enumFromThen (5 :: Int) 3))
  print ([10, 7 .. -5 :: Int], [-3 .. 3 :: Int], [1, 1 .. 0 :: Int], length [0, 5 .. 99 :: Int])
  print (reads "42 rest" :: [(Int, String)], read "(-3)" :: Int, read "[1, -2, 3]" :: [Int], read " ( 4 , -5 ) " :: (Int, Int))
