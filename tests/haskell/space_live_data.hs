-- Data kept live in the default core (131,072 live cells): a value that was
-- computed is held as itself, not through the indirection its evaluation
-- left, so each of these fits, where it did not while the collector copied
-- the indirections.
module Main where

import qualified Data.Map as Map

main :: IO ()
main = do
  -- A list of 20,000 computed numbers, live across two traversals.
  let xs = map (* 2) [1 .. 20000 :: Int]
  print (length xs)
  print (sum xs)
  -- A map of 10,000 entries built by fromList.
  let m = Map.fromList [(k, 2 * k) | k <- [1 .. 10000 :: Int]]
  print (Map.size m)
  print (Map.lookup 1234 m)
  print (Map.foldr (+) 0 m)
  -- foldr (+) 0 over 17,500 numbers: each element waits in a pending
  -- addition until the end of the list is reached.
  print (foldr (+) 0 [1 .. 17500 :: Int])
