module Main where
import qualified Data.Map as M
import qualified Data.Set as S

main :: IO ()
main = do
  let asc = M.fromList (zip [1 .. 20 :: Int] ['a' ..])
  print asc
  print (M.valid asc, M.size asc)
  -- runs that break: descending, duplicates, a run then a drop
  let cases = [ [], [(5, 'x')], [(2, 'a'), (1, 'b')], [(1, 'a'), (1, 'b')], [(1, 'a'), (2, 'b'), (2, 'c'), (3, 'd')]
              , [(1, 'a'), (3, 'b'), (5, 'c'), (2, 'd'), (4, 'e'), (6, 'f'), (0, 'g')], zip [10, 9 .. 1] ['a' ..]
              , zip ([1 .. 7] ++ [1 .. 7]) ['a' ..] ] :: [[(Int, Char)]]
  mapM_ (\kxs -> let m = M.fromList kxs in print (M.toList m, M.valid m)) cases
  print (M.fromListWith (++) [(k `mod` 3, [k]) | k <- [1 .. 10 :: Int]])
  -- values stay lazy
  print (M.size (M.fromList [(1 :: Int, undefined), (2, undefined :: Int)]))
  print (M.keys (M.fromList [(k, error "value" :: Int) | k <- [1 .. 100 :: Int]]))
  let m = M.fromList [(k, k * k) | k <- [1 .. 30 :: Int]]
  print (M.filter even m, M.valid (M.filter even m))
  print (M.filterWithKey (\k _ -> k > 25) m, M.filter (> 10000) m)
  let (ev, od) = M.partition even m
  print (M.keys ev, M.keys od, M.valid ev, M.valid od)
  print (M.partitionWithKey (\k _ -> k < 3) (M.fromList [(1 :: Int, 'a'), (5, 'b')]))
  print (M.mapMaybe (\v -> if v `mod` 3 == 0 then Just (show v) else Nothing) m)
  let n = M.fromList [(k, -k) | k <- [20, 22 .. 40 :: Int]]
  print (M.intersection m n, M.intersectionWith (+) m n, M.difference m n)
  print (M.valid (M.intersection m n), M.valid (M.difference m n), M.valid (M.intersectionWith (,) n m))
  print (M.intersection (M.empty :: M.Map Int Int) (undefined :: M.Map Int Int))
  print (M.intersectionWith (,) (M.empty :: M.Map Int Int) (undefined :: M.Map Int Int))
  print (M.split 10 m)
  print (M.union m n == M.fromList (M.toList n ++ M.toList m), M.valid (M.union n m))
  let s = S.fromList (concat [[x, x] | x <- [1 .. 12 :: Int]])
  print (s, S.filter odd s, S.partition (< 5) s, S.intersection s (S.fromList [3, 6 .. 30]), S.difference s (S.fromList [3, 6 .. 30]))
  print (S.fromList "mississippi", S.toList (S.fromList [3, 2, 1 :: Int]))
