-- The Y a module imports leaves the compiler's fixed point alone.
module Main where

import Shapes

data Tree = Tip | Bin Tree Shape Tree deriving (Eq, Show)

shapes :: Tree -> [Shape]
shapes Tip = []
shapes (Bin l s r) = shapes l ++ [s] ++ shapes r

main :: IO ()
main = do
  print (Y == Y)
  print (total [Tri, Sq, Y], halvings 16)
  print (shapes (Bin (Bin Tip Y Tip) Sq Tip))
  print (Bin Tip Y Tip)
  let loop k acc = if k == 0 then acc else loop (k - 1) (Y : acc)
  print (loop 3 [])
