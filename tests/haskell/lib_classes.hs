module Main where

import Data.List (intercalate, foldl')
import Data.Ratio

-- User instances of the numeric and text classes: polynomials, 2-vectors,
-- Gaussian integers, a Functor over a tree, and showsPrec with negative
-- numbers and operators.

newtype Poly = Poly [Int] deriving Eq

mkPoly :: [Int] -> Poly
mkPoly = Poly . reverse . dropWhile (== 0) . reverse

instance Show Poly where
  show (Poly []) = "0"
  show (Poly cs) = intercalate " + " [term c i | (c, i) <- reverse (zip cs [0 :: Int ..]), c /= 0]
    where term c 0 = show c
          term c 1 = show c ++ "x"
          term c i = show c ++ "x^" ++ show i

instance Num Poly where
  Poly a + Poly b = mkPoly (zipLong a b)
    where zipLong (x : xs) (y : ys) = (x + y) : zipLong xs ys
          zipLong xs [] = xs
          zipLong [] ys = ys
  Poly a * Poly b = sum [Poly (replicate i 0 ++ map (* c) b) | (c, i) <- zip a [0 ..]]
  negate (Poly a) = Poly (map negate a)
  abs = undefined
  signum = undefined
  fromInteger n = mkPoly [fromInteger n]

evalPoly :: Poly -> Int -> Int
evalPoly (Poly cs) x = foldr (\c acc -> c + x * acc) 0 cs

data V2 = V2 Int Int deriving (Eq, Ord)

instance Show V2 where
  showsPrec d (V2 x y) = showParen (d > 10) (showString "V2 " . showsPrec 11 x . showChar ' ' . showsPrec 11 y)

instance Num V2 where
  V2 a b + V2 c d = V2 (a + c) (b + d)
  V2 a b * V2 c d = V2 (a * c) (b * d)
  negate (V2 a b) = V2 (negate a) (negate b)
  abs (V2 a b) = V2 (abs a) (abs b)
  signum (V2 a b) = V2 (signum a) (signum b)
  fromInteger n = V2 (fromInteger n) (fromInteger n)

data Gauss = Gauss Int Int deriving Eq

instance Show Gauss where
  showsPrec d (Gauss a b) = showParen (d > 6) (shows a . showString (if b < 0 then " - " else " + ") . shows (abs b) . showChar 'i')

instance Num Gauss where
  Gauss a b + Gauss c d = Gauss (a + c) (b + d)
  Gauss a b * Gauss c d = Gauss (a * c - b * d) (a * d + b * c)
  negate (Gauss a b) = Gauss (negate a) (negate b)
  abs = id
  signum = const 1
  fromInteger n = Gauss (fromInteger n) 0

data Tree a = Leaf | Node (Tree a) a (Tree a)

instance Functor Tree where
  fmap _ Leaf = Leaf
  fmap f (Node l x r) = Node (fmap f l) (f x) (fmap f r)

instance Show a => Show (Tree a) where
  showsPrec _ Leaf = showString "."
  showsPrec d (Node l x r) = showParen (d > 10) (showsPrec 11 l . showChar ' ' . showsPrec 11 x . showChar ' ' . showsPrec 11 r)

build :: [a] -> Tree a
build [] = Leaf
build xs = let (l, x : r) = splitAt (length xs `div` 2) xs in Node (build l) x (build r)

toList :: Tree a -> [a]
toList Leaf = []
toList (Node l x r) = toList l ++ [x] ++ toList r

class Container f where
  empty :: f a
  insert :: a -> f a -> f a
  contents :: f a -> [a]

newtype Stack a = Stack [a]
newtype Queue a = Queue ([a], [a])

instance Container Stack where
  empty = Stack []
  insert x (Stack xs) = Stack (x : xs)
  contents (Stack xs) = xs

instance Container Queue where
  empty = Queue ([], [])
  insert x (Queue (f, b)) = Queue (f, x : b)
  contents (Queue (f, b)) = f ++ reverse b

fill :: Container f => [a] -> f a
fill = foldr insert empty

class Shape a where
  area :: a -> Rational
  name :: a -> String
  describe :: a -> String
  describe s = name s ++ " of area " ++ show (area s)

data Square = Square Int
data Triangle = Triangle Int Int

instance Shape Square where
  area (Square s) = fromIntegral (s * s)
  name _ = "square"

instance Shape Triangle where
  area (Triangle b h) = fromIntegral (b * h) / 2
  name _ = "triangle"
  describe t = "a " ++ name t ++ ", " ++ show (numerator (area t)) ++ "/" ++ show (denominator (area t))

main :: IO ()
main = do
  let p = mkPoly [1, 2]
      q = mkPoly [-3, 0, 1]
  print (p, q, p + q, p * q, p * p * p, negate q, p - p)
  print (map (evalPoly (p * q)) [-2 .. 2], fromInteger 7 + p)
  print (V2 1 (-2) + 3, [V2 (-1) 0, negate (V2 4 5)], Just (V2 0 (-7)), sum [V2 i (i * i) | i <- [1 .. 4]])
  print (Gauss 1 2 * Gauss 3 (-1), Gauss 0 1 ^ 2, Just (Gauss 2 (-3)), [Gauss 1 1 ^ k | k <- [0 .. 4 :: Int]])
  let t = build [1 .. 7 :: Int]
  print t
  print (fmap negate t)
  print (toList (fmap (* 10) t), sum (toList t), fmap show (build "ab"))
  print (contents (fill [1, 2, 3 :: Int] :: Stack Int), contents (fill "abc" :: Queue Char))
  print (contents (insert 'z' (fill "xy" :: Queue Char)))
  putStrLn (describe (Square 3))
  putStrLn (describe (Triangle 3 5))
  print (map area [Square 2, Square 5], foldl' (+) 0 [area (Triangle b 1) | b <- [1 .. 4]])
