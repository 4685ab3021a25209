module Main where

import Data.List (sort)

class Sized a where
  size :: a -> Int
  sizeList :: [a] -> Int
  sizeList xs = 1 + sum (map size xs)

instance Sized Char where
  size _ = 1
  sizeList xs = length xs

instance Sized Bool where
  size _ = 1

instance Sized a => Sized [a] where
  size = sizeList

instance Sized a => Sized (Maybe a) where
  size Nothing = 0
  size (Just x) = 1 + size x

instance (Sized a, Sized b) => Sized (Either a b) where
  size = either size size

instance (Sized a, Sized b) => Sized (a, b) where
  size (a, b) = size a + size b

-- a Num instance for polynomials, with literal patterns at that type
newtype Poly = Poly [Int] deriving Eq

instance Show Poly where
  showsPrec d (Poly cs) = case terms of
      [] -> showString "0"
      _ -> showParen (d > 6) (foldr1 (\a b -> a . showString " + " . b) terms)
    where
      terms = [term c i | (c, i) <- zip cs [0 :: Int ..], c /= 0]
      term c 0 = showsPrec 7 c
      term c 1 = showsPrec 7 c . showString "x"
      term c i = showsPrec 7 c . showString "x^" . shows i

trim :: [Int] -> [Int]
trim = reverse . dropWhile (== 0) . reverse

instance Num Poly where
  Poly a + Poly b = Poly (trim (zipLong a b))
    where zipLong (x : xs) (y : ys) = (x + y) : zipLong xs ys
          zipLong xs [] = xs
          zipLong [] ys = ys
  Poly a * Poly b = sum [Poly (replicate i 0 ++ map (* c) b) | (c, i) <- zip a [0 ..]]
  negate (Poly a) = Poly (map negate a)
  abs = id
  signum = const 1
  fromInteger n = Poly (trim [fromInteger n])

x :: Poly
x = Poly [0, 1]

isZero :: Poly -> Bool
isZero 0 = True
isZero _ = False

power :: Poly -> Int -> Poly
power _ 0 = 1
power p n = p * power p (n - 1)

evalP :: Poly -> Int -> Int
evalP (Poly cs) v = foldr (\c acc -> c + v * acc) 0 cs

-- constrained helpers from the outer signature's dictionaries
normalize :: (Ord a, Num a) => [a] -> [a]
normalize xs = map (subtract lo) xs
  where lo = minimum xs

spread :: (Ord a, Num a, Show a) => [a] -> String
spread xs = let s = sort xs
                gaps = zipWith (-) (tail s) s
                fmt v = "<" ++ show v ++ ">"
            in concatMap fmt gaps ++ " from " ++ fmt (head s)

-- methods as first-class values
renderers :: [Int -> String]
renderers = [show, \n -> replicate n '#', show . negate, shows (n2 :: Int) . show]
  where n2 = 7

-- an instance method and a top-level function in mutual recursion
data Doc = Text String | Block [Doc]

instance Show Doc where
  show (Text s) = s
  show (Block ds) = "{" ++ showBlock ds ++ "}"

showBlock :: [Doc] -> String
showBlock [] = ""
showBlock [d] = show d
showBlock (d : ds) = show d ++ ";" ++ showBlock ds

main :: IO ()
main = do
  print (size "hello", size [True, False], size [[True], []], size (Just [Just 'c']))
  print (size (Left 'a' :: Either Char Bool), size [(True, "ab"), (False, "")])
  print (size ([] :: [Maybe Bool]), sizeList [Just True, Nothing])
  let p = (x + 1) * (x - 1)
  print p
  print (power (x + 1) 3)
  print (map (evalP (power (x + 1) 3)) [0, 1, 2])
  print (isZero (p - p), isZero p, p == x * x - 1)
  print (Just (negate (2 * x)), [3 :: Poly, 0])
  print (normalize [5, 3, 9 :: Int], normalize [-2, 0, -7 :: Integer])
  putStrLn (spread [10, 4, 7 :: Int])
  print (map ($ 3) renderers)
  print (zipWith ($) [show, show . (* 2)] [1, 2 :: Int])
  print (map (uncurry (==)) [(1, 1), (2, 3 :: Int)], map (uncurry compare) [('a', 'b'), ('b', 'b')])
  print (Block [Text "a", Block [Text "b", Text "c"], Block []])
