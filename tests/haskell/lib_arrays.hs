module Main where

import Data.Array
import Data.Char (ord, chr)
import Data.List (intercalate)

-- Arrays as Haskell 98 programs use them: memoised recursion, dynamic
-- programming over a grid, histograms with accumArray, and updates.

fibs :: Int -> Array Int Integer
fibs n = table
  where table = listArray (0, n) [f i | i <- [0 .. n]]
        f 0 = 0
        f 1 = 1
        f i = table ! (i - 1) + table ! (i - 2)

lcs :: String -> String -> Int
lcs xs ys = table ! (0, 0)
  where
    n = length xs
    m = length ys
    xa = listArray (0, n - 1) xs
    ya = listArray (0, m - 1) ys
    table = array ((0, 0), (n, m)) [((i, j), go i j) | i <- [0 .. n], j <- [0 .. m]] :: Array (Int, Int) Int
    go i j
      | i == n || j == m = 0
      | xa ! i == ya ! j = 1 + table ! (i + 1, j + 1)
      | otherwise = max (table ! (i + 1, j)) (table ! (i, j + 1))

knapsack :: Int -> [(Int, Int)] -> Int
knapsack cap items = best ! (length items, cap)
  where
    itemArr = listArray (1, length items) items
    best = array ((0, 0), (length items, cap))
             [((i, w), cell i w) | i <- [0 .. length items], w <- [0 .. cap]] :: Array (Int, Int) Int
    cell 0 _ = 0
    cell i w = let (wt, val) = itemArr ! i
                   skip = best ! (i - 1, w)
               in if wt > w then skip else max skip (val + best ! (i - 1, w - wt))

histogram :: String -> Array Char Int
histogram s = accumArray (+) 0 ('a', 'z') [(c, 1) | c <- s, c >= 'a', c <= 'z']

pascal :: Int -> Array (Int, Int) Int
pascal n = t
  where t = array ((0, 0), (n, n)) [((i, j), v i j) | i <- [0 .. n], j <- [0 .. n]]
        v i j | j == 0 || j == i = 1
              | j > i = 0
              | otherwise = t ! (i - 1, j - 1) + t ! (i - 1, j)

main :: IO ()
main = do
  let a = listArray (1, 5) "hello" :: Array Int Char
  print a
  print (a ! 2, bounds a, indices a, elems a, assocs a)
  print (a // [(1, 'j'), (5, 'y')], fmap ord a ! 5)
  print (elems (fibs 40), fibs 43 ! 43)
  print (lcs "AGGTAB" "GXTXAYB", lcs "kitten" "sitting", lcs "" "abc")
  print (knapsack 10 [(5, 10), (4, 40), (6, 30), (3, 50)], knapsack 0 [(1, 1)])
  let h = histogram "the quick brown fox jumps over the lazy dog"
  print (h ! 'o', h ! 'z', [c | (c, k) <- assocs h, k > 2], sum (elems h))
  let p = pascal 6
  putStrLn (intercalate "\n" [unwords [show (p ! (i, j)) | j <- [0 .. i]] | i <- [0 .. 6]])
  let grid = listArray ((0, 0), (2, 3)) [1 ..] :: Array (Int, Int) Int
  print grid
  print (grid ! (1, 2), [grid ! (r, 3) | r <- [0 .. 2]], sum [grid ! (r, c) | (r, c) <- range ((0, 1), (1, 2))])
  print (accum (+) grid [((0, 0), 100), ((2, 3), -12)] ! (2, 3), ixmap (0, 3) (\c -> (1, c)) grid)
  print (range ('a', 'e'), index (10, 20) (15 :: Int), inRange (1, 5) (7 :: Int), rangeSize (((0, 0), (2, 3)) :: ((Int, Int), (Int, Int))))
  print (range ((0, 0), (1, 2)) :: [(Int, Int)], index ((0, 0), (2, 3)) ((1, 2) :: (Int, Int)), rangeSize (5, 4 :: Int))
  print (listArray (0, 2) [True, False, True] == listArray (0, 2) [True, False, True], listArray (0, 1) "ab" < listArray (0, 1) "ac")
  print (array (1, 3) [(3, 'c'), (1, 'a'), (2, 'b')], listArray (False, True) [0, 1 :: Int], Just (listArray (0, 0) [-1 :: Int]))
  print (accumArray (flip (:)) [] (1, 3) [(1, 'x'), (2, 'y'), (1, 'z')] :: Array Int String)
  print (listArray (1, 2) [undefined, 5] ! 2 :: Int, (listArray (1, 2) [0, 0] // [(1, undefined)]) ! 2 :: Int, array (1, 2) [(2, 7)] ! 2 :: Int)
  print (accumArray (+) 0 (0, 4) [(i `mod` 5, i) | i <- [1 .. 3000]] :: Array Int Int)
