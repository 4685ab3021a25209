module Main where

import Data.List (transpose, foldl', intercalate, maximumBy, minimumBy, scanl', zipWith3, unzip3, genericLength)
import Data.Ord (comparing)

-- Matrices as lists of rows: products, powers, determinants by fraction-free
-- elimination, ragged transposes, prefix sums and a small linear recurrence,
-- all over whole numbers, negative ones included.

type Matrix = [[Int]]

mmul :: Matrix -> Matrix -> Matrix
mmul a b = [[sum (zipWith (*) row col) | col <- transpose b] | row <- a]

identity :: Int -> Matrix
identity n = [[if i == j then 1 else 0 | j <- [1 .. n]] | i <- [1 .. n]]

mpow :: Matrix -> Int -> Matrix
mpow m 0 = identity (length m)
mpow m k
  | even k = let h = mpow m (k `div` 2) in mmul h h
  | otherwise = mmul m (mpow m (k - 1))

-- Bareiss elimination: every division is exact.
det :: Matrix -> Int
det [] = 1
det m = go 1 m 1
  where
    go _ [] sign = sign
    go prev rows sign =
      case [i | (i, r) <- zip [0 ..] rows, head r /= 0] of
        [] -> 0
        (i : _) ->
          let pivotRow = rows !! i
              others = take i rows ++ drop (i + 1) rows
              sign' = if even i then sign else negate sign
              p = head pivotRow
              reduce r = zipWith (\x y -> (p * y - head r * x) `quot` prev) (tail pivotRow) (tail r)
          in if null (tail pivotRow) then sign' * p else go p (map reduce others) sign'

showMatrix :: Matrix -> String
showMatrix m = intercalate "\n" [unwords [pad w x | x <- row] | row <- m]
  where
    w = maximum (map (length . show) (concat m))
    pad n x = replicate (n - length (show x)) ' ' ++ show x

main :: IO ()
main = do
  let a = [[2, -1, 0], [-1, 2, -1], [0, -1, 2]]
      b = [[1, 2], [3, -4], [-5, 6]]
  putStrLn (showMatrix (mmul a b))
  print (mmul a b, transpose b)
  print (map det [a, [[1, 2], [3, 4]], [[0, 1], [1, 0]], [[2, 4], [1, 2]], [[3]], identity 4,
                  [[1, 2, 3], [4, 5, 6], [7, 8, 10]], [[0, 0, 1], [0, 1, 0], [1, 0, 0]], [[-2, 5, 1, 0], [3, 0, -1, 4], [1, 1, 1, 1], [0, -3, 2, 2]]])
  let fib = [[1, 1], [1, 0]]
  print [head (head (mpow fib n)) | n <- [0 .. 15]]
  print (mpow [[0, -1], [1, 0]] 3, mpow [[2, 0], [0, -3]] 5)
  print (transpose ["abc", "de", "", "fghi"], transpose [[1], [], [2, 3 :: Int]], transpose ([] :: [String]))
  print (zipWith3 (\x y z -> x * y - z) [1, 2, 3] [4, 5, 6] [7, 8, 9 :: Int], unzip3 [(i, i * i, -i) | i <- [1 .. 4 :: Int]])
  let rows = [[3, -1, 4], [1, -5, 9], [-2, 6, -5]] :: Matrix
  print (map sum rows, map sum (transpose rows), sum (map sum rows), foldl' (+) 0 (concat rows))
  print (maximumBy (comparing sum) rows, minimumBy (comparing minimum) rows, maximum (map maximum rows))
  print (scanl (+) 0 (concat rows), scanl1 max (concat rows), scanr (+) 0 [1, 2, 3 :: Int], scanr1 min [3, 1, 2 :: Int])
  print (take 5 (scanl' (\acc x -> acc * 2 + x) 0 (cycle [1, 0 :: Int])))
  print (genericLength (concat rows) :: Integer, [[x `div` 2, x `mod` 2, x `quot` 2, x `rem` 2] | x <- [-3, 3 :: Int]])
  let rotate m = map reverse (transpose m)
  putStrLn (showMatrix (rotate rows))
  putStrLn (showMatrix (iterate rotate rows !! 4))
  print (and [rotate (rotate (rotate (rotate rows))) == rows, rows /= rotate rows], [r | r <- rows, any (< 0) r, all (/= 0) r])
  print (words "  3 -1  4\n 1 -5 9 ", map read (words " 3 -1  4 ") :: [Int], read "[[1,-2],[-3,4]]" :: Matrix)
  print (show [[-1]], showsPrec 11 (-5 :: Int) "", [Just (-2)], (minimum [[-1, 2], [-1, 1]], maximum [[], [0]]))
