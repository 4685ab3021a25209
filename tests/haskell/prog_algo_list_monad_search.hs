module Main where
import Control.Monad (replicateM, filterM, foldM, zipWithM, guard)
-- the list monad for combinatorial search
pythag :: Int -> [(Int, Int, Int)]
pythag n = do
  a <- [1 .. n]
  b <- [a .. n]
  c <- [b .. n]
  guard (a * a + b * b == c * c)
  return (a, b, c)
main :: IO ()
main = do
  print (replicateM 2 "ab", length (replicateM 4 [0, 1 :: Int]), sequence [[1, 2], [3 :: Int]])
  print (filterM (const [True, False]) [1, 2, 3 :: Int])
  print (foldM (\acc x -> [acc + x, acc * x]) 1 [2, 3 :: Int], zipWithM (\a b -> [a, b]) "xy" "uv")
  print (pythag 20, mapM (\x -> if x > 0 then Just x else Nothing) [1, 2, 3 :: Int], mapM (\x -> if x > 0 then Just x else Nothing) [1, -2 :: Int])
  print (length [() | xs <- replicateM 5 [1 .. 4 :: Int], sum xs == 10], [x | Just x <- [Just 1, Nothing, Just (3 :: Int)]])
  print (fmap concat (mapM (\c -> [[c], [c, c]]) "ab"), [1, 2 :: Int] >>= \x -> [x, x * 10])
