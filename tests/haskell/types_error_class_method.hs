-- A class method whose type does not mention the class's variable: no use
-- of it could choose an instance, so the class is refused where it is
-- declared.
module Main where

class Sized a where
  size :: a -> Int
  limit :: Int

instance Sized Bool where
  size _ = 1
  limit = 8

main :: IO ()
main = print (size True)
