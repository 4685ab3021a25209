-- A second instance of a class for one type is refused at the place of the
-- second declaration.
module Main where

class Size a where
  size :: a -> Int

instance Size Bool where
  size _ = 1

instance Size Bool where
  size _ = 2

main :: IO ()
main = print (size True)
