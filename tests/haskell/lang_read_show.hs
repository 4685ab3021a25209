-- Derived Read and Show as programs meet them: records read without blanks
-- and inside parentheses with a negative field, reads leaving the rest,
-- parameterised and nested types, infix constructors at two precedences,
-- Bounded on a product, and an enumeration of twelve constructors.
module Main where

data Suit = Clubs | Diamonds | Hearts | Spades deriving (Show, Read, Eq, Ord, Enum, Bounded)
data Card = Card { rank :: Int, suit :: Suit } deriving (Show, Read, Eq, Ord)
data Pos = Pos Bool Suit deriving (Show, Eq, Ord, Bounded)
data T a b = L a | R b | B a b deriving (Show, Read, Eq, Ord)
data Op = Int :+: Int | Int :*: Int deriving (Show, Read, Eq)
infixl 6 :+:
infixl 7 :*:
data Big = B0 | B1 | B2 | B3 | B4 | B5 | B6 | B7 | B8 | B9 | B10 | B11 deriving (Show, Eq, Ord, Enum, Bounded, Read)

main :: IO ()
main = do
  print (read "Card {rank=3,suit=Hearts}" :: Card, read " ( Card { rank = -3 , suit = Spades } ) " :: Card)
  print (read "Just(-3)" :: Maybe Int, reads "Hearts rest" :: [(Suit, String)], reads "nope" :: [(Suit, String)])
  print (minBound :: Pos, maxBound :: Pos, [L 1, R 'x', B 2 'y'] :: [T Int Char])
  print (read "[L 1,R 'x',B 2 'y']" :: [T Int Char], read "B (L 1) (R True)" :: T (T Int Int) (T Int Bool))
  print (1 :+: 2, read "3 :*: 4" :: Op, read "(1 :+: 2)" :: Op, showsPrec 7 (1 :+: 2) "")
  print ([B3 ..], [B10, B8 ..], fromEnum B11, toEnum 7 :: Big, read "B10" :: Big, compare B2 B11, maximum [B5, B1, B9])
  print (sortOn' (Card 0 Clubs) [Card 3 Hearts, Card 3 Clubs, Card 1 Spades])
  where sortOn' _ xs = foldr ins [] xs
        ins x [] = [x]
        ins x (y:ys) = if x <= y then x : y : ys else y : ins x ys
