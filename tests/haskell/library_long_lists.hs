module Main where

import Data.List (foldl')

-- Long lists cut with take, drop, splitAt and replicate inside a function,
-- in the default core: the cuts keep no more of a list alive than they
-- have still to walk.  At the end the records are checked by forcing each
-- with seq before a unit is printed, and the bad record stops the program.

data Record = Record Int Int deriving Show

window :: Int -> [Int] -> [Int]
window start xs = take 30000 (drop start xs)

report :: Int -> IO ()
report seed = do
  let xs = [seed ..]
  print (foldl' (\acc x -> (acc + x) `mod` 1000003) 0 (window 20000 xs), length (take 40000 (map (* 3) [seed ..])))
  print (foldl' max 0 (fst (splitAt 30000 [seed, seed + 2 ..])), let (a, b) = splitAt 3 [seed ..] in (a, take 2 b))
  print (length (replicate 50000 seed), sum (concat (replicate 20000 [seed, -seed])))
  print (take 3 (drop 45000 (cycle [seed, seed + 1, seed + 2])), drop 3 (take 5 [seed ..]))
  print (take 0 (undefined :: [Int]), take 1 (seed : undefined), length (drop 0 [seed]), take (-1) [seed])

check :: Record -> ()
check (Record a b) = if b < 0 then error ("bad record " ++ show a) else ()

main :: IO ()
main = do
  report 7
  let records = [Record i (if i == 3 then -1 else i * i) | i <- [1 .. 5]]
  print (map check (take 2 records))
  print (() == (), compare () (), [minBound .. maxBound :: ()])
  print (foldr (\r acc -> check r `seq` acc) () records)
