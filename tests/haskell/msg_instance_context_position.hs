-- An instance whose methods need what its context does not give is refused
-- at the place of the instance declaration.
module Main where

data Box a = Box a

instance Eq (Box a) where
  Box x == Box y = x == y

main :: IO ()
main = print (Box 1 == Box 2)
