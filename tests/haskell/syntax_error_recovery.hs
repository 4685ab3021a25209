-- Two mistyped lines, each in a declaration of its own, the second inside a
-- let block of a do block that the error leaves open: each is one error,
-- and nothing else is. The declarations after each are read as usual, and
-- neither the names the broken ones were to define (one with a signature)
-- nor their uses raise errors of their own.
module Main where

double :: Int -> Int
double x = x * 2

broken :: Int -> Int
broken x = let y = x + in y

report :: Int -> IO ()
report n = do
  let m = n *
  print m

triple :: Int -> Int
triple x = x * 3

twice :: (Int -> Int) -> Int -> Int
twice f = f . f

main :: IO ()
main = do
  print (double 1)
  print (broken 2)
  report 3
  print (twice triple 4)
