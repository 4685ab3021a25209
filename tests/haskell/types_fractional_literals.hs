-- Floating literals at fractional types other than Double: in a class
-- default and in instance methods, at Ratio and at a program's own
-- Fractional type, in an overloaded constant used at two types, and in a
-- polymorphic function; every value exact.
module Main where

import Data.Ratio

class Fractional a => Scalable a where
  half :: a -> a
  half x = x * 0.5
  grow :: a -> a

instance Integral a => Scalable (Ratio a) where
  grow x = x * 1.25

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
  grow c = c + 0.01

rate :: Fractional a => a
rate = 0.05

interest :: Rational -> Rational
interest p = p * rate

compound :: Fractional a => Int -> a -> a -> a
compound 0 _ p = p
compound n r p = compound (n - 1) r (p * (1 + r))

main :: IO ()
main = do
  print (half (3 :: Rational), grow (4 :: Rational), half (Cents 3), grow (Cents 0.5))
  print (interest 200, rate * (10 :: Rational), rate :: Cents)
  print (compound 2 0.1 (100 :: Rational), compound 1 (0.5 :: Cents) 2)
  print (map (* 0.5) [1, 2, 3 :: Rational], sum [0.1, 0.2, 0.3 :: Rational] == 0.6)
