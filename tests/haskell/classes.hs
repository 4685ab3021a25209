-- Type classes: a user class with a superclass and default methods, instances
-- that override some defaults, polymorphic functions that reach a superclass
-- method through a subclass context, and Prelude classes (Eq, Ord, Show, Num)
-- instantiated by hand for a user type.
module Main where

class Shape a where
  area :: a -> Int
  name :: a -> String
  describe :: a -> String
  name _ = "shape"
  describe x = name x ++ " of area " ++ show (area x)

class Shape a => Solid a where
  height :: a -> Int
  volume :: a -> Int
  volume x = area x * height x

data Square = Square Int
data Box = Box Int Int Int

instance Shape Square where
  area (Square s) = s * s
  name _ = "square"

instance Shape Box where
  area (Box w d _) = w * d

instance Solid Box where
  height (Box _ _ h) = h

-- Uses the superclass method area through the Solid context only.
report :: Solid a => a -> String
report x = describe x ++ ", volume " ++ show (volume x) ++ ", base " ++ show (area x)

data V2 = V2 Int Int

instance Eq V2 where
  (V2 a b) == (V2 c d) = a == c && b == d

instance Ord V2 where
  compare (V2 a b) (V2 c d) = compare (a * a + b * b) (c * c + d * d)

instance Show V2 where
  showsPrec d (V2 a b) = showParen (d > 10) (showString "V2 " . showsPrec 11 a . showString " " . showsPrec 11 b)

instance Num V2 where
  (V2 a b) + (V2 c d) = V2 (a + c) (b + d)
  (V2 a b) * (V2 c d) = V2 (a * c) (b * d)
  negate (V2 a b) = V2 (negate a) (negate b)
  abs (V2 a b) = V2 (abs a) (abs b)
  signum (V2 a b) = V2 (signum a) (signum b)
  fromInteger n = V2 (fromInteger n) (fromInteger n)

-- A function polymorphic in a Num type, used at Int and at V2.
twiceAndOne :: Num a => a -> a
twiceAndOne x = x + x + 1

class Container f where
  empty :: f a
  insert :: a -> f a -> f a
  toL :: f a -> [a]

newtype Stack a = Stack [a]
newtype Queue a = Queue ([a], [a])

instance Container Stack where
  empty = Stack []
  insert x (Stack xs) = Stack (x : xs)
  toL (Stack xs) = xs

instance Container Queue where
  empty = Queue ([], [])
  insert x (Queue (f, b)) = Queue (f, x : b)
  toL (Queue (f, b)) = f ++ reverse b

fill :: Container f => [a] -> f a
fill xs = foldr insert empty xs

main :: IO ()
main = do
  putStrLn (describe (Square 3))
  putStrLn (describe (Box 2 3 4))
  putStrLn (report (Box 2 3 4))
  print (V2 1 2 + V2 3 4, V2 1 2 - V2 3 4, V2 2 3 * 2)
  print (twiceAndOne (5 :: Int), twiceAndOne (V2 1 (-1)))
  print (V2 3 4 == V2 3 4, V2 3 4 /= V2 4 3, V2 3 4 < V2 1 1, max (V2 0 5) (V2 3 3))
  print (Just (V2 (-1) 0))
  print (toL (fill [1, 2, 3] :: Stack Int), toL (fill "abc" :: Queue Char))
