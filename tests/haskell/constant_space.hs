-- Lists far longer than the default core could hold at once (each element
-- costs several cells), consumed as they are made: every line runs in the
-- default core only if nothing keeps the consumed part live, neither the
-- machine's stacks nor a binding whose last use has passed.
module Main where

import Data.List (foldl')

n :: Int
n = 100000

-- A loop whose accumulator is forced at every round.
count :: Int -> [Int] -> Int
count acc [] = acc
count acc (x : xs) = let acc' = acc + x `mod` 7 in acc' `seq` count acc' xs

main :: IO ()
main = do
  print (length [1 .. n])
  print (foldl' (\a x -> a + x `mod` 10) 0 [1 .. n])
  print (length (filter even (map (* 3) [1 .. n])))
  print (count 0 [1 .. n])
  -- A list bound in the block and dead after its one use.
  let xs = [1 .. n]
  print (sum (map (`mod` 10) xs))
  let ys = map (`div` 2) [1 .. n]
  print (foldl' max 0 ys)
  -- Strings made and consumed a word at a time.
  print (length (words (concat (replicate 25000 "ab cd "))))
  print (length (takeWhile (< 3 * n) (iterate (+ 3) 0)))
  -- Output made from the list while it is produced.
  mapM_ (\k -> if k `mod` 25000 == 0 then print k else return ()) [1 .. n]
  print (length (zip [1 .. n] (cycle "abc")))
