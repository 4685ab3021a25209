module Main where

import Data.List (transpose, intercalate, foldl')

-- Matrices as lists of rows.

type Matrix = [[Int]]

identity :: Int -> Matrix
identity n = [[if i == j then 1 else 0 | j <- [1 .. n]] | i <- [1 .. n]]

mmul :: Matrix -> Matrix -> Matrix
mmul a b = [[sum (zipWith (*) row col) | col <- transpose b] | row <- a]

madd :: Matrix -> Matrix -> Matrix
madd = zipWith (zipWith (+))

mpow :: Matrix -> Int -> Matrix
mpow m 0 = identity (length m)
mpow m k
  | even k = let h = mpow m (k `div` 2) in mmul h h
  | otherwise = mmul m (mpow m (k - 1))

-- Determinant by expansion along the first row.
det :: Matrix -> Int
det [] = 1
det [[x]] = x
det (row : rows) = sum [sign j * x * det (minor j) | (j, x) <- zip [0 ..] row]
  where
    sign j = if even j then 1 else -1
    minor j = [take j r ++ drop (j + 1) r | r <- rows]

showMatrix :: Matrix -> String
showMatrix m = intercalate "\n" (map showRow m)
  where
    width = maximum (map (length . show) (concat m))
    showRow r = unwords [replicate (width - length (show x)) ' ' ++ show x | x <- r]

trace' :: Matrix -> Int
trace' m = sum (zipWith (!!) m [0 ..])

main :: IO ()
main = do
  let a = [[1, 2, 3], [4, 5, 6], [7, 8, 10]]
      b = [[-1, 0, 2], [3, -4, 1], [0, 5, -6]]
      fib = [[1, 1], [1, 0]]
  putStrLn (showMatrix (mmul a b))
  putStrLn (showMatrix (madd a b))
  print (mmul a (identity 3) == a, transpose a, det a, det b, det (identity 4))
  print (head (head (mpow fib 30)), map (\k -> head (mpow fib k !! 1)) [1 .. 10])
  print (trace' a, zipWith3 (\x y z -> x + y * z) [1, 2, 3] [4, 5, 6] [7, 8, 9])
  print (transpose ["abc", "de", "fghi"], transpose ([] :: [[Int]]), transpose [[1], [], [2, 3]])
  print (foldl' madd (identity 2) (replicate 3 [[1, 2], [3, 4]]))
  print (map sum a, map sum (transpose a), sum (map product a))
  putStrLn (showMatrix (mpow [[2, -1], [0, 3]] 5))
  print [[i * j | j <- [1 .. 4]] | i <- [1 .. 3]]
  print (zip3 [1, 2, 3 :: Int] (map negate [1, 2, 3 :: Int]) (words "x y z"))
  print (unzip3 [(1, 'a', True), (2, 'b', False)], lookup 2 (zip [1 ..] (map show a)))
