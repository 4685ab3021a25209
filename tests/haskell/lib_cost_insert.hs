module Main where
import qualified Data.Map as M
import qualified Data.Set as S
import Data.List (sort, nub)

-- Insertions in every order keep the tree ordered and balanced.
main :: IO ()
main = do
  let keys = [(x * 7919) `mod` 1009 | x <- [1 .. 600 :: Int]]
      orders = [keys, reverse keys, [1 .. 300], [300, 299 .. 1], concat [[x, 601 - x] | x <- [1 .. 300]], map (`mod` 37) keys]
  mapM_ (\ks -> let m = M.fromList (zip ks [1 :: Int ..]) in print (M.valid m, M.size m, M.keys m == sort (nub ks), (M.lookup (head ks) m :: Maybe Int))) orders
  let counts = foldl (\m k -> M.insertWith (+) (k `mod` 50) (1 :: Int) m) M.empty keys
  print (M.valid counts, M.toList counts == [(k, length [x | x <- keys, x `mod` 50 == k]) | k <- [0 .. 49]])
  let strict = foldl (\m k -> M.insertWith' (+) (k `mod` 23) k m) M.empty keys
  print (M.valid strict, sum (M.elems strict) == sum keys)
  let withKey = M.fromListWithKey (\k a b -> k + a + b) (zip (map (`mod` 10) keys) keys)
  print (M.valid withKey, withKey M.! 3)
  let s = foldr S.insert S.empty keys
  print (S.size s, S.toList s == sort (nub keys), S.member 1008 s, S.member 1009 s)
  print (M.valid (M.union (M.fromList (zip keys keys)) (M.fromList [(k, 0) | k <- [5000, 4999 .. 4000]])))
  print (M.insertWith (++) 1 "new" (M.fromList [(1 :: Int, "old")]), M.insert 2 'b' (M.fromList [(1 :: Int, 'a'), (2, 'x')]))
