-- Cases over types of many constructors with defaults (wildcards, a default
-- that binds the scrutinee, alternatives that use the variables of the
-- function around them), and Ord on lists and tuples: prefixes, empty lists,
-- equal elements, and components left unforced once an earlier one decides.
module Main where

import Data.List (sort)

data Colour = Red | Orange | Yellow | Green | Blue | Indigo | Violet | Black | White | Grey | Pink
  deriving (Show, Eq, Ord)

data Shape = Dot | Line Int | Tri Int Int Int | Sq Int | Rect Int Int | Poly [Int] | Circle Int | Blob
  deriving Show

warm :: Colour -> Bool
warm Red = True
warm Orange = True
warm Yellow = True
warm _ = False

describe :: Int -> String -> Colour -> String
describe n tag c = case c of
  Red -> tag ++ " red " ++ show n
  Blue -> tag ++ " blue " ++ show (n + 1)
  other -> tag ++ " " ++ show other ++ " " ++ show (n * 2)

area :: Int -> Shape -> Int
area scale s = case s of
  Dot -> 0
  Sq a -> scale * a * a
  Rect a b -> scale * a * b
  Tri a b c -> scale * (a + b + c)
  _ -> negate scale

-- The default's variable is the scrutinee, fields and all.
sides :: Shape -> (Int, Shape)
sides s = case s of
  Tri _ _ _ -> (3, s)
  Sq _ -> (4, s)
  Rect _ _ -> (4, s)
  other -> (0, other)

same :: Colour -> Colour -> Bool
same Red Red = True
same Green Green = True
same Blue Blue = True
same Grey Grey = True
same _ _ = False

-- A local function over the variables of the one around it, run many times.
codes :: Int -> [Colour] -> [Int]
codes base = map code
  where
    code Red = base
    code Orange = base + 1
    code Violet = base + 6
    code c = if warm c then base + 100 else base - 1

main :: IO ()
main = do
  print (map warm [Red, Yellow, Green, Pink])
  mapM_ (putStrLn . describe 5 "t") [Red, Blue, Violet, Pink]
  print (map (area 2) [Dot, Sq 3, Rect 2 5, Tri 1 2 3, Line 7, Poly [1], Circle 4, Blob])
  print (map sides [Tri 1 2 3, Sq 2, Circle 4, Blob, Poly [1, 2], Line 1])
  print [same a b | a <- [Red, Green, Pink], b <- [Red, Green, Pink]]
  print (codes 10 [Red, Orange, Violet, Yellow, Black])
  print (area 2 (Line undefined), fst (sides (Tri undefined 1 1)), fst (sides (Line undefined)))
  -- Ord on lists
  print ([] < [1 :: Int], [1] < ([] :: [Int]), ([] :: [Int]) < [], ([] :: [Int]) <= [])
  print ([1, 2] < [1, 2, 3 :: Int], [1, 2, 3] < [1, 2 :: Int], [1, 2] <= [1, 2 :: Int], [1, 2] > [1, 2 :: Int],
         [1, 2] >= [1, 2 :: Int])
  print ("abc" < "abd", "abc" > "abd", "ab" >= "abc")
  print ("b" > "abc", "" >= "", "abc" <= "abc")
  print ([Red, Blue] < [Red, Green], [Pink] > [Grey, Red], [-1, 5 :: Int] < [-1, -5], "Z" < "a")
  -- Ord on tuples
  print (("abc", "de") < ("abc", "df"), ("abc", "df") <= ("abc", "de"), ("abd", "a") > ("abc", "z"),
         ("x", 1 :: Int) >= ("x", 1))
  print ((1 :: Int, 'a', "x") < (1, 'a', "y"), (1 :: Int, 'b', "x") <= (1, 'a', "y"),
         (2 :: Int, 'a', "") > (1, 'z', "z"), (1 :: Int, 'a', "x") >= (1, 'a', "x"), ('a', -1 :: Int) < ('a', 0))
  -- Larger tuples still compare through compare.
  print ((1 :: Int, 2 :: Int, 3 :: Int, 4 :: Int) < (1, 2, 3, 5),
         (1 :: Int, 'b', 'c', 'd', 'e') > (1, 'b', 'c', 'd', 'f'))
  -- What an earlier component or element decides leaves the rest unforced.
  print ((1 :: Int, undefined :: Int) < (2, undefined), [1, 2 :: Int] < [2, undefined],
         (3 :: Int, undefined :: String) > (2, undefined), "ab" <= 'b' : undefined)
  print (max "abc" "abd", min [3, 1 :: Int] [3], max (1 :: Int, "b") (1, "a"),
         maximum [(2 :: Int, "x"), (2, "y"), (1, "z")])
  print (compare [1, 2 :: Int] [1, 2], compare "ab" "a", compare (1 :: Int, 'x') (1, 'y'))
  print (sort [("b", 2 :: Int), ("a", 3), ("b", 1), ("a", 1)])
  print ([[1, 2], [1 :: Int]] < [[1, 2], [1, 0]], [(1 :: Int, "a")] < [(1, "a"), (0, "")])
