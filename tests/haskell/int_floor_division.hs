-- Floor division and modulus of Int against truncating quot and rem, every
-- sign and an exact and inexact quotient for each, and the laws that tie
-- them together.
module Main where

main :: IO ()
main = do
  let xs = [-1000003, -100, -7, -6, -1, 0, 1, 6, 7, 100, 1000003] :: [Int]
      ys = [-1000, -7, -3, -2, -1, 1, 2, 3, 7, 1000] :: [Int]
  print [x `div` y | x <- xs, y <- ys]
  print [x `mod` y | x <- xs, y <- ys]
  print [x `divMod` y == (x `div` y, x `mod` y) | x <- xs, y <- ys]
  print (and [(x `div` y) * y + x `mod` y == x | x <- xs, y <- ys])
  print (and [x `div` y == x `quot` y - (if x `rem` y /= 0 && (x < 0) /= (y < 0) then 1 else 0) | x <- xs, y <- ys])
