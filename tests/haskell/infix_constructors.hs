module Main where

-- Infix constructors with fixities, records and newtypes: shown and read back.

infixl 6 :+:
infixl 7 :*:
infixr 5 :::

data E = L Int | E :+: E | E :*: E | Neg E deriving (Show, Eq, Ord, Read)

data Stream a = Nil | a ::: Stream a deriving (Show, Eq)

data Pair a b = Pair { first :: a, second :: b } deriving (Show, Eq, Ord, Read)

newtype Wrap = Wrap { unwrap :: Maybe [Int] } deriving (Show, Eq, Read)

data Op = Op (Int -> Int)

data Unit = Unit deriving (Show, Read, Eq, Ord, Enum, Bounded)

main :: IO ()
main = do
  let e = L 1 :+: L 2 :*: L (-3) :+: Neg (L 4)
  print e
  print (read (show e) == e)
  print (1 ::: 2 ::: Nil)
  print (Pair { first = Just (-1), second = "x" })
  print (read "Pair {first = 3, second = True}" :: Pair Int Bool)
  print (Wrap (Just [1, -2]))
  print (read "Wrap {unwrap = Nothing}" :: Wrap)
  print [Just (Left (3, 'c')), Just (Right [2.0]), Nothing :: Maybe (Either (Int, Char) [Double])]
  print (showsPrec 11 (L 5 :+: L 6) "")
  print (compare (L 1 :+: L 2) (L 1 :*: L 2), maximum [L 3, Neg (L 0), L 1 :+: L 1])
  print (Unit, [minBound .. maxBound :: Unit], read "Unit" :: Unit)
  print (read "(L 1 :+: L 2) :*: L 3" :: E)
  print ((read "  ( Pair { first = -2 , second = [ 'a' ] } ) ") :: Pair Int String)
