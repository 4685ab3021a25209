module Main where

import Data.List (sortBy, insertBy)
import Data.Char (toUpper)

-- A class with a superclass and defaults in terms of each other
class Show a => Pretty a where
  pretty :: a -> String
  pretty x = "<" ++ show x ++ ">"
  prettyList :: [a] -> String
  prettyList xs = "[" ++ concatMap (\x -> pretty x ++ ";") xs ++ "]"

class Container f where
  empty :: f a
  insert :: a -> f a -> f a
  toL :: f a -> [a]
  size :: f a -> Int
  size = length . toL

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
  size (Queue (f, b)) = length f + length b

fill :: Container f => [a] -> f a
fill = foldr insert empty

data Color = Red | Green | Blue deriving (Show, Eq, Ord, Enum, Bounded)

instance Pretty Color where
  pretty c = map toUpper (show c)

instance Pretty Int

instance Pretty Bool where
  pretty True = "yes"
  pretty False = "no"

instance Pretty a => Pretty (Maybe a) where
  pretty Nothing = "-"
  pretty (Just x) = "+" ++ pretty x

instance Pretty a => Pretty [a] where
  pretty = prettyList

instance (Pretty a, Pretty b) => Pretty (a, b) where
  pretty (a, b) = "(" ++ pretty a ++ " & " ++ pretty b ++ ")"

-- A class over functions
class Describe a where
  describe :: a -> String

instance Describe Int where
  describe n = "int " ++ show n

instance Describe Bool where
  describe b = "bool " ++ show b

instance (Describe a, Describe b) => Describe (a -> b) where
  describe _ = "a function"

instance Describe a => Describe [a] where
  describe xs = unwords (map describe xs)

-- Eq and Ord by hand with defaults
data Version = Version [Int] String

instance Eq Version where
  Version a _ == Version b _ = a == b

instance Ord Version where
  compare (Version a _) (Version b _) = compare a b

instance Show Version where
  show (Version ns tag) = concatMap (\(i, n) -> (if i > 0 then "." else "") ++ show n) (zip [0 :: Int ..] ns) ++ (if null tag then "" else "-" ++ tag)

-- Class with a constant method
class Default a where
  def :: a

instance Default Int where def = 0
instance Default Bool where def = False
instance (Default a, Default b) => Default (a, b) where def = (def, def)
instance Default [a] where def = []

-- Numeric class over a user type
data V2 = V2 Int Int deriving (Eq, Show)

instance Num V2 where
  V2 a b + V2 c d = V2 (a + c) (b + d)
  V2 a b * V2 c d = V2 (a * c) (b * d)
  negate (V2 a b) = V2 (negate a) (negate b)
  abs (V2 a b) = V2 (abs a) (abs b)
  signum (V2 a b) = V2 (signum a) (signum b)
  fromInteger n = V2 (fromInteger n) (fromInteger n)

main :: IO ()
main = do
  putStrLn (pretty Red)
  putStrLn (pretty (3 :: Int))
  putStrLn (pretty [Just True, Nothing, Just False])
  putStrLn (pretty (Blue, [1, 2 :: Int]))
  putStrLn (pretty [minBound .. maxBound :: Color])
  print (toL (fill [1, 2, 3 :: Int] :: Stack Int))
  print (toL (fill "abc" :: Queue Char))
  print (size (insert 'z' (fill "abc") :: Queue Char), size (fill [True] :: Stack Bool))
  putStrLn (describe [1, 2 :: Int])
  putStrLn (describe (not))
  putStrLn (describe ((+) :: Int -> Int -> Int))
  let vs = [Version [1, 2] "beta", Version [1, 10] "", Version [1, 2, 1] "rc", Version [0, 9] ""]
  print (sortBy compare vs)
  print (maximum vs, minimum vs)
  print (Version [1] "x" == Version [1] "y", Version [1] "a" /= Version [2] "a")
  print (Version [2] "" > Version [1, 9] "", max (Version [3] "a") (Version [3] "b"))
  print (def :: (Int, (Bool, [Char])))
  print (V2 1 2 + 3, V2 2 3 * V2 4 5 - 1, negate (V2 1 (-1)), sum [V2 1 1, V2 2 2])
  print (insertBy compare (Version [1, 5] "") vs)
  print [(c, fromEnum c) | c <- [Red ..], c /= Green]
  print (succ Red, pred Blue, [Blue, Green ..])
