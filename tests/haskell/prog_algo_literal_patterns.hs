module Main where
import Data.Ratio
newtype Z7 = Z7 Int deriving (Eq, Show)
instance Num Z7 where
  Z7 a + Z7 b = Z7 ((a + b) `mod` 7)
  Z7 a * Z7 b = Z7 ((a * b) `mod` 7)
  negate (Z7 a) = Z7 ((7 - a) `mod` 7)
  abs = id
  signum _ = Z7 1
  fromInteger n = Z7 (fromInteger (n `mod` 7))
g :: (Eq a, Num a) => a -> String
g 0 = "zero"
g 1 = "one"
g (-1) = "minus one"
g _ = "many"
classify :: Int -> String
classify n
  | n < 0 = "negative " ++ big
  | n == 0 = "zero"
  | otherwise = small ++ " " ++ show half
  where big = if n < -100 then "big" else "small"
        small = if n > 100 then "large" else "modest"
        half = n `div` 2
        _unused = error "never" :: Int
main :: IO ()
main = do
  print (map g [0, 1, -1, 5 :: Int], map g [0, 1 % 2, -1 :: Rational], map g [Z7 0, Z7 8, Z7 6, Z7 3, 7, 13])
  print (map classify [-500, -5, 0, 7, 250])
  print ([y | x <- [1 .. 10 :: Int], let y = x * x, odd y], [(a, b) | a <- [1 .. 3 :: Int], let b = a + 1, b /= 3])
  print (case (3 :: Int, -2 :: Int) of { (0, _) -> "a"; (_, -2) -> "b"; _ -> "c" }, Z7 3 * 5 + 1, sum [Z7 1, Z7 2, Z7 6], product [Z7 3, Z7 5])
