module Main where
import Data.List (nub, nubBy)

-- The searching folds stop at the first element that decides them, and
-- nubBy gives the kept element first to its test.
main :: IO ()
main = do
  print (elem 3 [1 ..], elem 'z' "", notElem 4 [1, 2, 3 :: Int], elem 2 (2 : undefined))
  print [any even [1 ..], any odd [], all odd [], all odd (2 : undefined), and (False : undefined), or (True : undefined)]
  print [and [], or [], and [True, True], or [False, False], any (> 2) [1, 2, 3 :: Int], all (< 3) [1, 2, 3 :: Int]]
  print (nub ([] :: [Int]), nub "mississippi", take 3 (nub (cycle [3, 1, 2 :: Int])))
  print (nubBy (\a b -> b `mod` a == 0) [2 .. 30 :: Int], nubBy (\a b -> a > b) [5, 3, 8, 1, 9, 2 :: Int])
