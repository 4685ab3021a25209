-- Fixity declarations after the uses they govern: four operators and an
-- infix constructor used in main above their declarations group by them,
-- and the derived Show of the constructor writes by them too.
module Main where

main :: IO ()
main = do
  print (1 |+| 2 |*| 3, 2 ^^^ 3 ^^^ 2, 10 `minus` 2 `minus` 3)
  print (Leaf :< 1 :< 2)

infixl 6 |+|
infixl 7 |*|
infixr 8 ^^^
infixr 5 `minus`
infixl 5 :<

data Snoc = Leaf | Snoc :< Int deriving Show

(|+|), (|*|), (^^^) :: Int -> Int -> Int
a |+| b = a + b
a |*| b = a * b
a ^^^ b = a ^ b

minus :: Int -> Int -> Int
minus = (-)
