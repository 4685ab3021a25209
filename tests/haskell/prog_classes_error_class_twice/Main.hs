-- Two modules, each with a class Pretty of its own, imported qualified.
-- Classes are known by their names: their method selectors, defaults and
-- instance dictionaries would be taken one for the other (this program
-- wrote its first line and then stopped in an internal failure), so the
-- program is refused and never runs.
module Main where

import qualified Shapes
import qualified Colors

main :: IO ()
main = do
  putStrLn (Shapes.describeShape True)
  putStrLn (Colors.describeColor 4)
  putStrLn (Shapes.name False)
  print (Colors.code (5 :: Int))
