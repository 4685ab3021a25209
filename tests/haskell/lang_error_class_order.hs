-- A signature that names a class declared further down. Classes must be
-- declared before they are used here (a known limit), so the program does
-- not compile, and the message says which class and why.
module Main where

total :: Sized a => [a] -> Int
total = sum . map size

class Sized a where
  size :: a -> Int

instance Sized Bool where
  size b = if b then 1 else 0

main :: IO ()
main = print (total [True, False, True])
