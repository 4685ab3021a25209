-- Numbers: the Integral operations with negative operands (quot/rem round
-- towards zero, div/mod towards minus infinity), gcd and lcm, powers,
-- fromIntegral, Ratio arithmetic and its printing, division by zero caught
-- before the machine sees it (the program ends with that error).
module Main where

import Data.List (foldl')
import Data.Ratio ((%), numerator, denominator)

fact :: Int -> Int
fact n = product [1 .. n]

isqrt :: Int -> Int
isqrt n = go n
  where go x = let y = (x + n `div` x) `div` 2 in if y >= x then x else go y

mean :: [Int] -> Rational
mean xs = fromIntegral (sum xs) / fromIntegral (length xs)

main :: IO ()
main = do
  print [7 `div` 2, (-7) `div` 2, 7 `div` (-2), (-7) `div` (-2) :: Int]
  print [7 `mod` 2, (-7) `mod` 2, 7 `mod` (-2), (-7) `mod` (-2) :: Int]
  print [7 `quot` 2, (-7) `quot` 2, 7 `quot` (-2), (-7) `quot` (-2) :: Int]
  print [7 `rem` 2, (-7) `rem` 2, 7 `rem` (-2), (-7) `rem` (-2) :: Int]
  print (divMod (-17) 5 :: (Int, Int), quotRem (-17) 5 :: (Int, Int))
  print (gcd 12 18 :: Int, gcd (-4) 6 :: Int, lcm 4 6 :: Int, lcm 0 3 :: Int)
  print (2 ^ 10 :: Int, 3 ^ 0 :: Int, (-2) ^ 3 :: Int, fact 10, isqrt 1000000)
  print (abs (-3) :: Int, signum (-3) :: Int, signum 0 :: Int, negate 5 :: Int, subtract 3 10 :: Int)
  print (even (4 :: Int), odd (4 :: Int), fromIntegral (7 :: Int) + (0 :: Integer))
  print (toInteger (maxBound :: Int) > 0, fromEnum 'A', toEnum 97 :: Char)
  print (foldl' (+) 0 [1 .. 10000 :: Int])
  let r = 3 / 4 + 1 / 4 :: Rational
  print (r, 1 / 3 + 1 / 6 :: Rational, 2 / 4 :: Rational, (-6) / 8 :: Rational)
  print (mean [1, 2, 3, 4], numerator (6 / 8 :: Rational), denominator (6 / 8 :: Rational))
  print (Just (1 / 2 :: Rational), [1 / 2, -1 / 3 :: Rational], recip (2 / 3 :: Rational))
  print (truncate (7 / 2 :: Rational) :: Int, round (7 / 2 :: Rational) :: Int, round (5 / 2 :: Rational) :: Int)
  print (floor ((-7) / 2 :: Rational) :: Int, ceiling ((-7) / 2 :: Rational) :: Int, properFraction (7 / 3 :: Rational) :: (Int, Rational))
  print (compare (1 / 3) (1 / 2 :: Rational), max (2 / 3) (3 / 5 :: Rational))
  print (min 3 (4 :: Int), max 'a' 'b', minimum [3, 1, 2 :: Int], maximum "hello")
  print (sum [] :: Int, product [] :: Int, sum [1 .. 100])
  print (100 `div` (0 :: Int))
  putStrLn "not reached"
