module Main where

import Data.Char (isDigit)

-- Shown and read values of nested types, negative numbers inside
-- constructors, operators, records and escapes.

data Shape = Circle Int | Rect Int Int | Poly [(Int, Int)]
  deriving (Show, Read, Eq, Ord)

data Expr = Lit Int
          | Neg Expr
          | Expr :+: Expr
          | Expr :*: Expr
  deriving (Show, Read, Eq)

infixl 6 :+:
infixl 7 :*:

data Tree a = Leaf | Node (Tree a) a (Tree a)
  deriving (Show, Read, Eq)

data Point = Point { px :: Int, py :: Int } deriving (Show, Read, Eq, Ord)

newtype Wrap = Wrap (Maybe Int) deriving (Show, Read, Eq)

fromList :: Ord a => [a] -> Tree a
fromList = foldr ins Leaf
  where
    ins x Leaf = Node Leaf x Leaf
    ins x t@(Node l y r)
      | x < y = Node (ins x l) y r
      | x > y = Node l y (ins x r)
      | otherwise = t

eval :: Expr -> Int
eval (Lit n) = n
eval (Neg e) = negate (eval e)
eval (a :+: b) = eval a + eval b
eval (a :*: b) = eval a * eval b

main :: IO ()
main = do
  print [Circle (-1), Rect 2 (-3), Poly [(0, -1), (-2, 3)]]
  print (Just (-5), Left (-2) :: Either Int Int, Just (Just (-1)), [Just (-1), Nothing])
  print (Lit 1 :+: Lit (-2) :*: Neg (Lit 3))
  print (eval (Lit 1 :+: Lit (-2) :*: Neg (Lit 3)))
  print (fromList [3, -1, 2 :: Int])
  print (Point { px = -1, py = 2 }, Wrap (Just (-7)), Wrap Nothing)
  print (showsPrec 11 (-5 :: Int) "", showsPrec 11 (5 :: Int) "", shows (Just 3) "!")
  print (showParen True (showString "x") "", showString "ab" "cd")
  print ("tab\there", "quote\"s", "back\\slash", "nl\n")
  print ("\123\&4", "\SOH", "\SO\&H", "\200\&9", "\x41\o102\^C")
  print ['a', '\'', '"', '\n', '\0', '\DEL', '\250']
  putStrLn (show "nested \"quotes\"")
  print (read "[Circle 3,Rect (-1) 2,Poly [(1,-1)]]" :: [Shape])
  print (read "  Point {px = -3, py = 4}" :: Point)
  print (read "Lit 2 :+: Lit 3 :*: Lit (-4)" :: Expr)
  print (eval (read "Neg (Lit 2 :+: Lit 3) :*: Lit 4"))
  print (read "Node Leaf (-2) (Node Leaf 5 Leaf)" :: Tree Int)
  print (read "(1,\"two\",'3',[Just True,Nothing])" :: (Int, String, Char, [Maybe Bool]))
  print (read "[Left 1, Right \"x\"]" :: [Either Int String])
  print (read "\"esc\\n\\t\\\"q\\\"\\65\\&1\"" :: String)
  print (read "Wrap (Just (-7))" :: Wrap)
  print ((reads :: ReadS Int) "12 rest", (reads :: ReadS Int) "nope", (reads :: ReadS Shape) "Circle 4)")
  print (lex " hello world", lex "<= 3", lex "'a' b", lex "\"str\" x", lex "123abc", lex "")
  print (compare (Circle 5) (Rect 0 0), Rect 1 2 < Rect 1 3, maximum [Poly [], Circle 9, Rect 0 0])
  print (compare (1, "b") (1, "ab"), [1, 2, 3] < [1, 3], "abc" `compare` "ab", (3, 'x') > (2, 'z'))
  print (map (read :: String -> Int) (words "1 -2 3 (-4)"), read "( ( 5 ) )" :: Int)
  print (show (Just ""), show [Just 'x'], show (Just "a\"b"), show [[1, 2], [], [-3]])
  print (read (show (fromList "banana")) == fromList "banana")
  print (minimum [Point 2 1, Point 1 5, Point 1 2])
  print (read " ( 1 , 'x' , True , -2 ) " :: (Int, Char, Bool, Int), minBound :: (Bool, Ordering, Char))
  print (lex "0x1Fg", lex "0xg", lex "0o78", read "[0x10,0o10,10,0X1a]" :: [Int], read "-0x10" :: Int, (reads :: ReadS Integer) "0XfF")
  print ((reads :: ReadS (Maybe Int)) "Just -3", (reads :: ReadS Int) "+5", read "  [ 1 , 2 ]  " :: [Int], (reads :: ReadS Int) "007")
  print (read "\"gap\\   \\ped\\&\\SOH\\&H\"" :: String, read "[\"a,b\", \"]\", \"\"]" :: [String], read " [ [1] , [ ] , [2,3] ] " :: [[Int]])
  print (sum (read (show [1 .. 200 :: Int]) :: [Int]), length (read (show (replicate 300 'q')) :: String), (reads :: ReadS [Int]) "[1,2,x]")
