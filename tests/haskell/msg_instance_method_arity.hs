-- An instance method whose equations take different numbers of arguments:
-- that is the one error, not followed by warnings that the method, or the
-- instance's other method lost with it, is missing.
module Main where

class Combine a where
  combine :: a -> a -> a
  unit :: a

instance Combine Int where
  combine 0 = id
  combine x y = x + y
  unit = 0

main :: IO ()
main = print (combine unit (2 :: Int))
