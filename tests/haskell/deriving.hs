-- Deriving Eq, Ord, Show, Read, Enum and Bounded: prefix, infix and record
-- constructors, parameterised and recursive types, negative fields, and
-- show/read round trips at several precedences.
module Main where

data Colour = Red | Green | Blue deriving (Eq, Ord, Show, Read, Enum, Bounded)

data Shape = Circle Int | Rect Int Int | Tri Int Int Int deriving (Eq, Ord, Show, Read)

data Tree a = Leaf | Node (Tree a) a (Tree a) deriving (Eq, Ord, Show, Read)

infixr 5 :+:
data Expr = Lit Int | Expr :+: Expr | Neg Expr deriving (Eq, Show, Read)

data Person = Person { pname :: String, age :: Int } deriving (Eq, Ord, Show, Read)

data Pair a b = Pair a b deriving (Eq, Ord, Show, Read, Bounded)

newtype Wrap = Wrap (Maybe Int) deriving (Eq, Ord, Show, Read)

insertT :: Ord a => a -> Tree a -> Tree a
insertT x Leaf = Node Leaf x Leaf
insertT x (Node l y r)
  | x < y = Node (insertT x l) y r
  | x > y = Node l y (insertT x r)
  | otherwise = Node l y r

roundTrip :: (Read a, Show a, Eq a) => a -> Bool
roundTrip x = read (show x) == x

main :: IO ()
main = do
  print [minBound .. maxBound :: Colour]
  print (succ Red, pred Blue, fromEnum Blue, toEnum 1 :: Colour, [Red ..], [Blue, Green ..])
  print (Red < Blue, compare Green Red, maximum [Green, Red, Blue], Red == Red)
  print (read "Blue" :: Colour, read " ( Green ) " :: Colour)
  print [Circle 1, Rect 2 (-3), Tri 1 2 3]
  print (Circle 5 < Rect 0 0, Rect 1 2 < Rect 1 3, compare (Tri 1 1 1) (Tri 1 1 1))
  let t = foldr insertT Leaf [3, 1, 4, 1, 5 :: Int]
  print t
  print (read (show t) == t)
  print (Lit 1 :+: Lit 2 :+: Neg (Lit (-3)))
  print (Neg (Lit 1 :+: Lit 2))
  print (read "Lit 1 :+: Neg (Lit 2)" :: Expr)
  let p = Person { pname = "Ann \"A\"", age = 41 }
  print p
  print (Just p)
  print (read (show p) :: Person)
  print (read "Person {pname = \"Bo\", age = -2}" :: Person)
  print (Pair 'x' (Just [1, 2 :: Int]), minBound :: Pair Bool Colour, maxBound :: Pair Colour Bool)
  print (Wrap (Just (-4)), Wrap Nothing < Wrap (Just 0))
  print (roundTrip (Rect 3 (-4)), roundTrip [Just (Circle 0), Nothing], roundTrip (Pair (Left 3 :: Either Int Bool) "s"))
  print (roundTrip (Lit (-1) :+: Neg (Lit 2)), roundTrip (Wrap (Just 7)), roundTrip [Red, Green])
  print ((reads :: ReadS Colour) "Green rest", (reads :: ReadS Colour) "Purple")
