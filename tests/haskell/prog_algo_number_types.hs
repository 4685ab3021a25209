module Main where

import Data.List (foldl')

-- User number types: instances of Num, Eq, Ord, Show and Enum, used with
-- the Prelude's sum, product, (^) and ranges.

-- 2x2 integer matrices; (^) squares them, so fib n costs log n products
data M2 = M2 Integer Integer Integer Integer deriving (Eq, Show)

instance Num M2 where
  M2 a b c d * M2 e f g h = M2 (a * e + b * g) (a * f + b * h) (c * e + d * g) (c * f + d * h)
  M2 a b c d + M2 e f g h = M2 (a + e) (b + f) (c + g) (d + h)
  negate (M2 a b c d) = M2 (negate a) (negate b) (negate c) (negate d)
  abs = id
  signum = const 1
  fromInteger n = M2 n 0 0 n

fib :: Int -> Integer
fib n = let M2 _ x _ _ = M2 1 1 1 0 ^ n in x

-- polynomials as coefficient lists, lowest power first
newtype Poly = Poly [Int] deriving Eq

trim :: [Int] -> [Int]
trim = reverse . dropWhile (== 0) . reverse

instance Show Poly where
  show (Poly cs) = case [term c i | (c, i) <- zip cs [0 :: Int ..], c /= 0] of
    [] -> "0"
    ts -> foldr1 (\t acc -> t ++ " + " ++ acc) (reverse ts)
    where term c 0 = show c
          term c 1 = show c ++ "x"
          term c i = show c ++ "x^" ++ show i

instance Num Poly where
  Poly a + Poly b = Poly (trim (zipLong a b))
    where zipLong (x : xs) (y : ys) = x + y : zipLong xs ys
          zipLong xs [] = xs
          zipLong [] ys = ys
  Poly a * Poly b = Poly (trim [sum [a !! i * b !! (k - i) | i <- [0 .. k], i < length a, k - i < length b] | k <- [0 .. length a + length b - 2]])
  negate (Poly a) = Poly (map negate a)
  abs = id
  signum = const 1
  fromInteger n = Poly (trim [fromInteger n])

evalPoly :: Poly -> Int -> Int
evalPoly (Poly cs) x = foldr (\c acc -> c + x * acc) 0 cs

x :: Poly
x = Poly [0, 1]

-- exact fractions of our own, always in lowest terms with a positive denominator
data Frac = Frac Integer Integer

mkFrac :: Integer -> Integer -> Frac
mkFrac _ 0 = error "zero denominator"
mkFrac n d = let g = gcd n d * signum d in Frac (n `div` g) (d `div` g)

instance Eq Frac where
  Frac a b == Frac c d = a == c && b == d

instance Ord Frac where
  compare (Frac a b) (Frac c d) = compare (a * d) (c * b)

instance Show Frac where
  showsPrec p (Frac n d)
    | d == 1 = showsPrec p n
    | otherwise = showParen (p > 7) (showsPrec 8 n . showString "/" . showsPrec 8 d)

instance Num Frac where
  Frac a b + Frac c d = mkFrac (a * d + c * b) (b * d)
  Frac a b * Frac c d = mkFrac (a * c) (b * d)
  negate (Frac a b) = Frac (negate a) b
  abs (Frac a b) = Frac (abs a) b
  signum (Frac a _) = Frac (signum a) 1
  fromInteger n = Frac n 1

data Weekday = Mon | Tue | Wed | Thu | Fri | Sat | Sun deriving (Show, Eq, Ord, Enum, Bounded)

newtype Cents = Cents Int deriving (Eq, Ord)

instance Show Cents where
  show (Cents c) = (if c < 0 then "-" else "") ++ show (abs c `div` 100) ++ "." ++ pad (abs c `mod` 100)
    where pad k = if k < 10 then '0' : show k else show k

instance Enum Cents where
  toEnum = Cents
  fromEnum (Cents c) = c

main :: IO ()
main = do
  print (map fib [0 .. 15], fib 40)
  print (M2 1 1 1 0 ^ (5 :: Int), sum [M2 1 0 0 1, M2 0 1 1 0], product (replicate 3 (M2 1 1 0 1)))
  let p = (x + 1) ^ (4 :: Int)
  print (p, p - (x + 1) * (x + 1) * (x + 1) * (x + 1), evalPoly p 2, Poly [3, 0, -2] * Poly [1, 1])
  print (sum [x ^ k | k <- [0 .. 3 :: Int]], negate (x * x - 1), fromInteger 7 * x :: Poly)
  let h = sum [mkFrac 1 k | k <- [1 .. 6]]
  print (h, [mkFrac 1 2, mkFrac (-3) 6, mkFrac 4 (-8), 2], maximum [mkFrac 1 3, mkFrac 2 7, mkFrac 3 10])
  print (Just (mkFrac 3 4), [Left (mkFrac (-1) 3), Right (negate 2)], product [mkFrac k (k + 1) | k <- [1 .. 9]])
  print ([Mon ..], [Tue, Thu ..], [Sun, Fri .. Mon], fromEnum Sat, [minBound .. maxBound :: Weekday] == [Mon .. Sun])
  print (map succ [Mon .. Sat], zip [Mon ..] "MTWTFSS", lookup Wed (zip [Mon ..] [1 :: Int ..]))
  print ([Cents 95 .. Cents 103], [Cents 0, Cents 250 .. Cents 1000], Cents (-5), foldl' (\(Cents a) (Cents b) -> Cents (a + b)) (Cents 0) [Cents 199, Cents 1])
