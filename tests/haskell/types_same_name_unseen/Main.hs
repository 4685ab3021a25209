-- Types of one name that never meet in one module's scope: A's T beside X's,
-- which only B sees, and the Prelude's Maybe hidden beside the module's own.
-- Types are known by their names, so the program is refused and never runs.
module Main where

import Prelude hiding (Maybe (..))
import qualified A
import B

data Maybe a = Just a | Nothing deriving Show

main :: IO ()
main = do
  print (Just 3)
  putStrLn fromB
  print A.a
