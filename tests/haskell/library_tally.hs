module Main where

import qualified Data.Map.Strict as M
import qualified Data.Set as S

-- Tallies over long generated lists in the default core: each map is built
-- before the next entry goes in, so neither a chain of pending insertions
-- nor the list already read stays alive while fromList, fromListWith and
-- unions work through twenty thousand entries.

-- Made afresh for each tally from the seed report is given, so that no
-- tally keeps the whole list.
rolls :: Int -> [Int]
rolls seed = take 20000 (tail (iterate (\x -> (x * 75 + 74) `mod` 65537) seed))

main :: IO ()
main = report 42

report :: Int -> IO ()
report seed = do
  let faces = M.fromListWith (+) [(r `mod` 6 + 1, 1 :: Int) | r <- rolls seed]
  print (M.toList faces, sum (M.elems faces))
  let pairs = M.fromListWith (+) [((a `mod` 3, b `mod` 2), 1 :: Int) | (a, b) <- zip (rolls seed) (tail (rolls seed))]
  print pairs
  let lastSeen = M.fromList [(r `mod` 10, i) | (i, r) <- zip [seed - 41 ..] (rolls (seed + 1))]
  print lastSeen
  let buckets = M.unionsWith (+) [M.singleton (r `mod` 4) (1 :: Int) | r <- rolls seed]
  print (buckets, M.unions [M.singleton (r `mod` 3) r | r <- take 5 (rolls seed)])
  print (S.size (S.fromList [r `mod` 100 | r <- rolls seed]), S.toList (S.unions [S.singleton (r `mod` 5) | r <- rolls seed]))
