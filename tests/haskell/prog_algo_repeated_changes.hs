module Main where

import Data.Array
import Data.List (foldl')
import qualified Data.Map as M

-- Long loops that change a small array or map one entry at a time, each new
-- version forced by foldl' before the next change: the memory they need
-- stays that of one version, however many changes are made.

-- a ring of 64 registers, each step writing one of them
registers :: Int -> Array Int Int
registers steps = foldl' step (listArray (0, 63) (replicate 64 0)) [1 .. steps]
  where step a i = a // [(i * 7 `mod` 64, i `mod` 1000)]

-- votes tallied by accum, one ballot at a time
tally :: Int -> Array Char Int
tally n = foldl' vote (listArray ('a', 'e') (repeat 0)) [1 .. n]
  where vote a i = accum (+) a [(toEnum (fromEnum 'a' + i * i `mod` 5), 1)]

-- visits counted by adjust over a fixed set of rooms
visits :: Int -> M.Map Int Int
visits n = foldl' visit (M.fromList [(r, 0) | r <- [0 .. 39]]) [1 .. n]
  where visit m i = M.adjust (+ 1) (i * 13 `mod` 40) m

-- last-seen times kept by alter; each new value is a pending call on the
-- value it replaces
lastSeen :: Int -> M.Map Int (Int, Int)
lastSeen n = foldl' see M.empty [1 .. n]
  where see m i = M.alter (\old -> Just (maybe (i, 1) (\(_, c) -> (i, c + 1)) old)) (i * i `mod` 50) m

main :: IO ()
main = do
  let r = registers 12000
  print (sum (elems r), r ! 0, r ! 63, bounds r)
  let t = tally 12000
  print (assocs t)
  let v = visits 12000
  print (M.size v, sum (M.elems v), M.findWithDefault 0 0 v, M.findWithDefault 0 39 v)
  let s = lastSeen 12000
  print (M.size s, M.findWithDefault (0, 0) 0 s, M.findWithDefault (0, 0) 49 s, fst (M.findMax s))
