module Main where

import qualified Data.Map as M
import Data.List (foldl')

-- alter inserting, changing and deleting, against a model kept in an
-- association list; the tree stays ordered and balanced all along

step :: (Bool, M.Map Int Int, [(Int, Int)]) -> Int -> (Bool, M.Map Int Int, [(Int, Int)])
step (ok, m, model) i =
  let k = (i * 7919) `mod` 97
      f v = case v of
        Nothing -> Just i
        Just x -> if even (x + i) then Nothing else Just (x + i)
      m' = M.alter f k m
      model' = case f (lookup k model) of
        Nothing -> filter ((/= k) . fst) model
        Just y -> (k, y) : filter ((/= k) . fst) model
      ok' = ok && M.valid m' && M.size m' == length model' && M.findWithDefault 0 k m' == maybe 0 id (lookup k model')
  in ok' `seq` (ok', m', model')

main :: IO ()
main = do
  let (ok, m, model) = foldl' step (True, M.empty, []) [1 .. 1500]
  print (ok, M.size m, sum (M.elems m), sum (map snd model))
  let m2 = foldl' (\acc i -> M.alter (const Nothing) (i `mod` 50) acc) (M.fromList [(i, i) | i <- [0 .. 99]]) [0, 3 .. 300]
  print (M.valid m2, M.size m2, take 5 (M.keys m2))
  let m3 = foldl' (\acc i -> M.update (\v -> if v > 2 then Nothing else Just (v + 1)) (i `mod` 7) acc) (M.fromList [(i, 0) | i <- [0 .. 6 :: Int]]) [1 .. 40 :: Int]
  print (M.valid m3, M.toList m3)
