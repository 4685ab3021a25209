-- Two modules, each with a type of the same name and its own instance,
-- imported qualified: types are known by their names, so the two would be
-- taken for one type and their instances for one; the program is refused
-- and never runs.
module Main where

import qualified A
import qualified B

main :: IO ()
main = do
  print (A.T 1)
  print (B.T 2)
  print (A.helper 1, B.helper 1)
