-- Numeric literals at the types they are used at: integer literals through
-- fromInteger, floating ones through fromRational, so that a decimal
-- literal is exact at Rational and at a program's own Fractional type;
-- defaulting of literals under show, and the unit's instances, which force
-- their argument as derived ones do.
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
price = 19.99

discount :: Fractional a => a -> a
discount x = x * 0.75

average :: [Rational] -> Rational
average xs = sum xs / fromIntegral (length xs)

halves :: [Rational]
halves = [0.5, 1.5 .. 4]

main :: IO ()
main = do
  print (0.5 :: Rational, 2.75 :: Rational, -0.125 :: Rational)
  print (1.5e2 :: Rational, 2.5e-3 :: Rational, 0.1 + 0.2 :: Rational)
  print (average [1.5, 2.25, 3], discount (8 :: Rational))
  print (price, price * 3, discount price, Just (negate price))
  print (sum [0.25, 0.5, 1.25 :: Money], price / 2, [1.05, -2.5 :: Money])
  print (numerator 0.75, denominator (0.75 :: Rational))
  print halves
  print (3 % 4 + 0.25 :: Rational, 0.5 < (2 % 3 :: Rational))
  print (2 ^ 10, 7 `div` 2, -7 `mod` 3, fromIntegral (length "abc") * 10)
  print (toRational (3 :: Int), fromIntegral (7 :: Int) / (2 :: Rational))
  print (round (7 % 2 :: Rational), truncate (-7 % 2 :: Rational), floor (2.5 :: Rational))
  -- Defaulted, the literals are exact: 2.7 is not rounded to 3 first.
  print (round 2.5, floor 2.7, ceiling 2.1, truncate (-2.7), round (-3.5), fst (properFraction 3.75))
  print ((), [(), ()], () == (), compare () (), [minBound .. maxBound :: ()])
  print (fromEnum (), succ False, show (Just ()))
