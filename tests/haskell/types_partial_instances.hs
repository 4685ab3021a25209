-- Instances that leave out methods with no default, as Haskell allows: a Num
-- instance for vectors without abs and signum, and a class of shapes whose
-- instance for points has no perimeter. The program compiles and runs;
-- only the call of a left-out method, at the end, fails.
module Main where

data V = V Int Int deriving (Eq, Show)

instance Num V where
  V a b + V c d = V (a + c) (b + d)
  V a b * V c d = V (a * c) (b * d)
  negate (V a b) = V (negate a) (negate b)
  fromInteger n = V (fromInteger n) (fromInteger n)

class Shape a where
  area :: a -> Int
  perimeter :: a -> Int
  describe :: a -> String
  describe x = "area " ++ show (area x)

data Rect = Rect Int Int
data Point = Point

instance Shape Rect where
  area (Rect w h) = w * h
  perimeter (Rect w h) = 2 * (w + h)

instance Shape Point where
  area _ = 0

main :: IO ()
main = do
  print (V 1 2 + 3, V 1 2 * V 3 4, sum [V 1 1, V 2 2], V 5 5 - V 1 2)
  print (negate (V 1 (-2)))
  putStrLn (describe (Rect 2 3) ++ ", perimeter " ++ show (perimeter (Rect 2 3)))
  putStrLn (describe Point)
  print (perimeter Point)
  putStrLn "not reached"
