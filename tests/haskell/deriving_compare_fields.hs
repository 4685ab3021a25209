-- Derived Eq and Ord on a type of several constructors, some with fields
-- and some without: every pair of a table of values under ==, /=,
-- compare, <, <=, > and >=, and what each forces (a field that the first
-- difference decides before must not be forced).
module Main where

data Shape = Dot | Pair Int Int | One Shape | Blank | Tri Char Shape Int
  deriving (Eq, Ord, Show)

data Op = Plus | Minus
  deriving (Eq, Ord, Show)

data Term = Lit Int | Neg Term | Bin Op Term Term
  deriving (Eq, Ord, Show)

shapes :: [Shape]
shapes =
  [ Dot, Blank, Pair 1 2, Pair 1 3, Pair 2 0, One Dot, One Blank, One (Pair 1 2)
  , Tri 'a' Dot 1, Tri 'a' Dot 2, Tri 'b' Blank 0, Tri 'a' (One Dot) 0 ]

row :: Shape -> Shape -> String
row a b = concat
  [ show a, " ", show b, ": ", show (a == b), " ", show (a /= b), " ", show (compare a b), " "
  , bits [a < b, a <= b, a > b, a >= b], " ", show (max a b), " ", show (min a b) ]
  where bits = map (\t -> if t then '1' else '0')

-- Values whose later fields are undefined: the comparison is decided first.
lazy :: [Bool]
lazy =
  [ Dot /= One undefined
  , Pair 1 undefined < Pair 2 undefined
  , compare (One Dot) (Tri undefined undefined undefined) == LT
  , Tri 'a' (One Dot) undefined > Tri 'a' Dot undefined
  , Blank > Pair undefined undefined
  , Pair 1 undefined /= Blank
  , Neg (Lit 1) /= Bin undefined undefined undefined
  , Bin Plus (Lit 1) undefined < Bin Minus undefined undefined
  , Lit 3 <= Neg undefined
  ]

main :: IO ()
main = do
  mapM_ putStrLn [row a b | a <- shapes, b <- shapes]
  print lazy
  print (maximum [Bin Plus (Lit 2) (Neg (Lit 1)), Bin Plus (Lit 2) (Lit 5), Neg (Lit 9), Lit 4])
  print (minimum [Bin Minus (Lit 2) (Lit 1), Bin Plus (Lit 3) (Lit 0), Neg (Lit 0)])
  print (Tri 'z' Dot 1 == Tri 'z' Dot 1, One (One Blank) == One (One Dot), [Plus, Minus] < [Plus])
