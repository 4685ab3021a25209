-- Two modules, each with a type of the same name and its own instance,
-- imported qualified: neither instance is taken for a duplicate.
module Main where

import qualified A
import qualified B

main :: IO ()
main = do
  print (A.T 1)
  print (B.T 2)
  print (A.helper 1, B.helper 1)
