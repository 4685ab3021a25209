-- A class's default method whose equations do not cover an argument: the
-- failure names the method, not the binding the default is kept under.
module Main where

data T = A | B deriving Show

class Pick a where
  pick :: T -> a -> a
  pick A x = x

instance Pick T

main :: IO ()
main = do
  print (pick A B)
  print (pick B B)
  putStrLn "not reached"
