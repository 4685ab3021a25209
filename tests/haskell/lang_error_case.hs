-- A case without an alternative for the value it meets: the output before
-- it is written, then the program fails naming the case's place.
module Main where

data Op = Add | Sub | Mul deriving Show

apply :: Op -> Int -> Int -> Int
apply op a b = case op of
  Add -> a + b
  Sub -> a - b

main :: IO ()
main = do
  print (apply Add 2 3)
  print (apply Sub 2 3)
  print (apply Mul 2 3)
  putStrLn "not reached"
