-- Overloading on the result type and over type constructors: a class of
-- default values with instances built from others, a parser class whose
-- list instance goes through a method of the element's, a polynomial Num
-- instance with an instance context, a hand-written Enum whose defaults
-- give the ranges, and a container class with constrained defaults.
module Main where

class Default a where
  def :: a

instance Default Int where def = 0
instance Default Bool where def = False
instance Default [a] where def = []
instance (Default a, Default b) => Default (a, b) where def = (def, def)
instance Default a => Default (Maybe a) where def = Just def

class Parse a where
  parse :: String -> Maybe a
  parseList :: String -> Maybe [a]
  parseList s = mapM parse (words s)

instance Parse Int where
  parse s = case reads s of
    [(n, "")] -> Just n
    _ -> Nothing

instance Parse Bool where
  parse "yes" = Just True
  parse "no" = Just False
  parse _ = Nothing

instance Parse a => Parse [a] where
  parse = parseList

newtype Poly a = Poly [a]

instance (Eq a, Num a, Show a) => Show (Poly a) where
  show (Poly cs) = case [ term c i | (c, i) <- zip cs [0 :: Int ..], c /= 0 ] of
    [] -> "0"
    ts -> foldr1 (\a b -> a ++ " + " ++ b) (reverse ts)
    where term c 0 = show c
          term c 1 = show c ++ "x"
          term c i = show c ++ "x^" ++ show i

instance (Eq a, Num a) => Eq (Poly a) where
  Poly a == Poly b = trim a == trim b
    where trim = reverse . dropWhile (== 0) . reverse

instance (Eq a, Num a, Show a) => Num (Poly a) where
  Poly a + Poly b = Poly (zipLong a b)
    where zipLong (x:xs) (y:ys) = (x + y) : zipLong xs ys
          zipLong xs [] = xs
          zipLong [] ys = ys
  Poly a * Poly b = sum [ Poly (replicate i 0 ++ map (* x) b) | (x, i) <- zip a [0 ..] ]
  negate (Poly a) = Poly (map negate a)
  abs = id
  signum = const 1
  fromInteger n = Poly [fromInteger n]

evalP :: Num a => Poly a -> a -> a
evalP (Poly cs) x = foldr (\c acc -> c + x * acc) 0 cs

data Day = Mon | Tue | Wed | Thu | Fri | Sat | Sun deriving (Show, Eq, Ord, Bounded)

instance Enum Day where
  fromEnum d = case lookup d (zip days [0 ..]) of
    Just n -> n
    Nothing -> error "fromEnum"
  toEnum n = days !! (n `mod` 7)

days :: [Day]
days = [Mon, Tue, Wed, Thu, Fri, Sat, Sun]

class Container f where
  cmap :: (a -> b) -> f a -> f b
  cfold :: (a -> b -> b) -> b -> f a -> b
  csum :: Num a => f a -> a
  csum = cfold (+) 0
  csize :: f a -> Int
  csize = cfold (\_ n -> n + 1) 0

data Pair a = Pair a a deriving Show
instance Container Pair where
  cmap f (Pair a b) = Pair (f a) (f b)
  cfold f z (Pair a b) = f a (f b z)

instance Container [] where
  cmap = map
  cfold = foldr

main :: IO ()
main = do
  print (def :: (Int, [Bool]), def :: Maybe (Bool, Int))
  print (parse "42" :: Maybe Int, parse "yes" :: Maybe Bool, parse "x" :: Maybe Int)
  print (parse "1 2 3" :: Maybe [Int], parse "yes no maybe" :: Maybe [Bool])
  let p = Poly [1, 2] :: Poly Int
      q = Poly [0, 1, 3]
  print (p, q, p + q, p * q, p * p - 1)
  print (evalP (p * q) 2, p == Poly [1, 2, 0], p + 3 == Poly [4, 2])
  print ([Fri ..] `seq` take 4 [Fri ..], [Mon, Wed .. Sun], succ Sat, fromEnum Sun)
  print (map (toEnum :: Int -> Day) [8, 13], [minBound .. maxBound :: Day] == days)
  print (csum (Pair 3 4), csize [1, 2, 3], cmap show (Pair 1 2), csum (cmap length ["ab", "c"]))
