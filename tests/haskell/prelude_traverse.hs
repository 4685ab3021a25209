module Main where

-- traverse and sequenceA from the Prelude, as later Preludes have them, and
-- from Data.Traversable, the same functions.

import Data.Traversable (for)
import qualified Data.Traversable as T

main :: IO ()
main = do
  print (traverse (\x -> if x > 0 then Just x else Nothing) [1, 2, 3])
  print (sequenceA [Just 1, Nothing])
  r <- traverse (\x -> print x >> return (x * 2)) [1, 2]
  print r
  print (T.traverse Just "ab")
  xs <- for [1, 2] (return . negate)
  print xs
