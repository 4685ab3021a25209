-- The numeric classes for a program's own types: Num for arithmetic modulo
-- seven, and Num, Real, Enum and Integral for a newtype of ages, so that
-- div, mod, divMod, gcd, lcm, even, ranges, fromIntegral, realToFrac and
-- the Prelude's sum, product and ^ all work at them.
module Main where

newtype Mod7 = Mod7 Int deriving (Eq, Ord, Show)

instance Num Mod7 where
  Mod7 a + Mod7 b = Mod7 ((a + b) `mod` 7)
  Mod7 a * Mod7 b = Mod7 ((a * b) `mod` 7)
  negate (Mod7 a) = Mod7 ((7 - a) `mod` 7)
  abs = id
  signum _ = Mod7 1
  fromInteger n = Mod7 (fromInteger (n `mod` 7))

newtype Age = Age Int deriving (Eq, Ord, Show)

instance Num Age where
  Age a + Age b = Age (a + b)
  Age a * Age b = Age (a * b)
  negate (Age a) = Age (negate a)
  abs (Age a) = Age (abs a)
  signum (Age a) = Age (signum a)
  fromInteger = Age . fromInteger

instance Real Age where
  toRational (Age a) = toRational a

instance Enum Age where
  toEnum = Age
  fromEnum (Age a) = a

instance Integral Age where
  quotRem (Age a) (Age b) = let (q, r) = quotRem a b in (Age q, Age r)
  toInteger (Age a) = toInteger a

main :: IO ()
main = do
  print (Mod7 3 ^ 5, sum (map Mod7 [1 .. 6]), product [Mod7 2, 3, 4], 10 :: Mod7)
  print (negate (Mod7 2), Mod7 5 - 6)
  print (Age 30 `div` 7, Age 30 `mod` 7, Age (-7) `divMod` 2, fromIntegral (Age 41) + (1 :: Int))
  print (gcd (Age 12) (Age 18), lcm (Age 4) 6, even (Age 3), [Age 1 .. Age 4], toInteger (Age 9))
  print (sum [Age 1, 2, 3], maximum [Age 5, 9, 2], Age 2 ^ (3 :: Int), realToFrac (Age 3) :: Rational)
