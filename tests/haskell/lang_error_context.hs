-- An instance whose method compares lists of the type's parameter, written
-- without the context that comparison needs: the program does not compile,
-- and the message names the missing instance in the instance's variable.
module Main where

data Bag a = Bag [a]

instance Eq (Bag a) where
  Bag xs == Bag ys = xs == ys

main :: IO ()
main = print (Bag [1, 2] == Bag [1, 2 :: Int])
