-- Fractional constants made with fromRational, % and /: in a class
-- default and in instance methods, at Ratio and at a program's own
-- Fractional type, in an overloaded constant used at two types, and in a
-- polymorphic function; every value exact.
module Main where

import Data.Ratio

class Fractional a => Scalable a where
  half :: a -> a
  half x = x * fromRational (1 % 2)
  grow :: a -> a

instance Integral a => Scalable (Ratio a) where
  grow x = x * (5 % 4)

newtype Cents = Cents Rational deriving (Eq, Show)
instance Num Cents where
  Cents a + Cents b = Cents (a + b)
  Cents a * Cents b = Cents (a * b)
  negate (Cents a) = Cents (negate a)
  abs (Cents a) = Cents (abs a)
  signum (Cents a) = Cents (signum a)
  fromInteger = Cents . fromInteger
instance Fractional Cents where
  Cents a / Cents b = Cents (a / b)
  fromRational = Cents
instance Scalable Cents where
  grow c = c + 1 / 100

rate :: Fractional a => a
rate = 1 / 20

interest :: Rational -> Rational
interest p = p * rate

compound :: Fractional a => Int -> a -> a -> a
compound 0 _ p = p
compound n r p = compound (n - 1) r (p * (1 + r))

main :: IO ()
main = do
  print (half (3 :: Rational), grow (4 :: Rational), half (Cents 3), grow (Cents (1 % 2)))
  print (interest 200, rate * (10 :: Rational), rate :: Cents)
  print (compound 2 (1 / 10) (100 :: Rational), compound 1 (fromRational (1 % 2) :: Cents) 2)
  print (map (* recip 2) [1, 2, 3 :: Rational], sum [1 % 10, 2 % 10, 3 % 10] == (6 / 10 :: Rational))
