-- Numeric literals at the types they are used at: integer literals through
-- fromInteger at Rational and at a program's own Num and Fractional type,
-- exact fractions written with % and /, fromRational at the program's own
-- type; defaulting under show and under round and the like (Int, then
-- Ratio Int), and the unit's instances.
module Main where

import Data.Ratio

-- A fixed-point number with two decimals, a Fractional of the program's own.
newtype Money = Money Int deriving (Eq, Ord)

instance Show Money where
  showsPrec d (Money c)
    | c < 0 = showParen (d > 6) (showChar '-' . showsPrec 7 (Money (negate c)))
    | otherwise = shows (c `div` 100) . showChar '.' . showString (pad (c `mod` 100))
    where pad n = if n < 10 then '0' : show n else show n

instance Num Money where
  Money a + Money b = Money (a + b)
  Money a - Money b = Money (a - b)
  Money a * Money b = Money (a * b `div` 100)
  negate (Money a) = Money (negate a)
  abs (Money a) = Money (abs a)
  signum (Money a) = Money (100 * signum a)
  fromInteger n = Money (fromInteger n * 100)

instance Fractional Money where
  Money a / Money b = Money (a * 100 `div` b)
  fromRational r = Money (fromInteger (numerator r * 100 `div` denominator r))

price :: Money
price = fromRational (1999 % 100)

discount :: Fractional a => a -> a
discount x = x * 3 / 4

average :: [Rational] -> Rational
average xs = sum xs / fromIntegral (length xs)

halves :: [Rational]
halves = [1 % 2, 3 % 2 .. 4]

main :: IO ()
main = do
  print (1 % 2 :: Rational, 11 % 4 :: Rational, -1 % 8 :: Rational, 6 % (-4) :: Rational)
  print (150 :: Rational, 1 / 400 :: Rational, 1 % 10 + 2 % 10 :: Rational)
  print (average [3 % 2, 9 % 4, 3], discount (8 :: Rational))
  print (price, price * 3, discount price, Just (negate price))
  print (sum [1 / 4, 1 / 2, 5 / 4 :: Money], price / 2, [fromRational (105 % 100), -5 / 2 :: Money])
  print (numerator (3 % 4), denominator (6 % 8 :: Rational))
  print halves
  print (3 % 4 + 1 % 4 :: Rational, 1 % 2 < (2 % 3 :: Rational))
  print (2 ^ 10, 7 `div` 2, -7 `mod` 3, fromIntegral (length "abc") * 10)
  print (toRational (3 :: Int), fromIntegral (7 :: Int) / (2 :: Rational))
  print (round (7 % 2 :: Rational), truncate (-7 % 2 :: Rational), floor (5 % 2 :: Rational))
  -- Defaulted: the ratios are Ratio Int and the results Int.
  print (round (5 % 2), floor (27 % 10), ceiling (21 % 10), truncate (-27 % 10), round (-7 % 2), fst (properFraction (15 % 4)))
  print (1 / 2, 3 / 4 + 1, recip 4, toRational (3 % 6))
  print ((), [(), ()], () == (), compare () (), [minBound .. maxBound :: ()])
  print (fromEnum (), succ False, show (Just ()))
