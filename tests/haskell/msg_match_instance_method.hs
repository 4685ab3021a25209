-- An instance method whose equations do not cover its first argument: the
-- failure names the method, not the fresh name the instance's binding has.
module Main where

data T = A | B deriving Show

class Combine a where
  combine :: a -> a -> a

instance Combine T where
  combine A x = x

main :: IO ()
main = do
  print (combine A B)
  print (combine B A)
  putStrLn "not reached"
