module Main where

import Data.Array

-- Dynamic programming over immutable arrays: each table is defined lazily
-- in terms of itself.

lcsLength :: String -> String -> Int
lcsLength xs ys = table ! (0, 0)
  where
    n = length xs
    m = length ys
    xa = listArray (0, n - 1) xs
    ya = listArray (0, m - 1) ys
    table = array ((0, 0), (n, m)) [((i, j), f i j) | i <- [0 .. n], j <- [0 .. m]]
    f i j
      | i == n || j == m = 0
      | xa ! i == ya ! j = 1 + table ! (i + 1, j + 1)
      | otherwise = max (table ! (i + 1, j)) (table ! (i, j + 1))

editDistance :: String -> String -> Int
editDistance s t = d ! (ls, lt)
  where
    ls = length s
    lt = length t
    sa = listArray (1, ls) s
    ta = listArray (1, lt) t
    d = listArray ((0, 0), (ls, lt)) [dist i j | i <- [0 .. ls], j <- [0 .. lt]] :: Array (Int, Int) Int
    dist 0 j = j
    dist i 0 = i
    dist i j = minimum [ d ! (i - 1, j) + 1, d ! (i, j - 1) + 1
                       , d ! (i - 1, j - 1) + (if sa ! i == ta ! j then 0 else 1) ]

knapsack :: Int -> [(Int, Int)] -> Int
knapsack cap items = best ! (len, cap)
  where
    len = length items
    its = listArray (1, len) items
    best = array ((0, 0), (len, cap))
      [((i, w), go i w) | i <- [0 .. len], w <- [0 .. cap]]
    go 0 _ = 0
    go i w =
      let (wt, val) = its ! i
          skip = best ! (i - 1, w)
      in if wt > w then skip else max skip (val + best ! (i - 1, w - wt))

-- ways to make change, one row per coin
change :: Int -> [Int] -> Integer
change total coins = foldl step start coins ! total
  where
    start = listArray (0, total) (1 : replicate total 0)
    step ways c = new
      where new = listArray (0, total) [ways ! v + (if v >= c then new ! (v - c) else 0) | v <- [0 .. total]]

histogram :: [Int] -> Array Int Int
histogram xs = accumArray (+) 0 (0, 9) [(x `div` 10, 1) | x <- xs, x >= 0, x < 100]

pascal :: Int -> Array (Int, Int) Integer
pascal n = t
  where
    t = array ((0, 0), (n, n)) [((i, j), v i j) | i <- [0 .. n], j <- [0 .. n]]
    v i j | j == 0 || j == i = 1
          | j > i = 0
          | otherwise = t ! (i - 1, j - 1) + t ! (i - 1, j)

transposeA :: Array (Int, Int) a -> Array (Int, Int) a
transposeA a = ixmap ((c0, r0), (c1, r1)) (\(i, j) -> (j, i)) a
  where ((r0, c0), (r1, c1)) = bounds a

mmul :: Array (Int, Int) Int -> Array (Int, Int) Int -> Array (Int, Int) Int
mmul a b = array ((1, 1), (n, p)) [((i, j), sum [a ! (i, k) * b ! (k, j) | k <- [1 .. m]]) | i <- [1 .. n], j <- [1 .. p]]
  where (_, (n, m)) = bounds a
        (_, (_, p)) = bounds b

rows :: Array (Int, Int) a -> [[a]]
rows a = [[a ! (i, j) | j <- [c0 .. c1]] | i <- [r0 .. r1]]
  where ((r0, c0), (r1, c1)) = bounds a

main :: IO ()
main = do
  print (lcsLength "AGGTAB" "GXTXAYB", lcsLength "" "abc", lcsLength "haskell" "pascal")
  print (editDistance "kitten" "sitting", editDistance "" "abc", editDistance "flaw" "lawn", editDistance "same" "same")
  print (knapsack 50 [(10, 60), (20, 100), (30, 120)], knapsack 10 [(5, 10), (4, 40), (6, 30), (3, 50)], knapsack 0 [(1, 1)])
  print (change 100 [1, 5, 10, 25, 50], change 10 [2, 5, 3, 6], change 7 [2, 4])
  let h = histogram [3, 17, 12, 99, 45, 41, 40, 120, -5, 0]
  print h
  print (elems h, bounds h, h ! 4, indices h == [0 .. 9])
  let h2 = h // [(0, 100), (9, -1)]
  print (elems h2, elems h)
  print (rows (pascal 6) !! 6, pascal 20 ! (20, 10))
  let m = listArray ((1, 1), (2, 3)) [1 .. 6] :: Array (Int, Int) Int
  print (rows m, rows (transposeA m), rows (mmul m (transposeA m)))
  print (bounds (transposeA m), m ! (2, 1), assocs m !! 4)
  let a = listArray (0, 4) "hello"
  print (a, fmap fromEnum a ! 1, accum (flip (:)) (listArray (0, 2) ["", "", ""]) [(0, 'x'), (2, 'y'), (0, 'z')] :: Array Int String)
  let grid = listArray ((0, 0), (2, 2)) "abcdefghi"
  print ([grid ! (i, i) | i <- [0 .. 2]], [grid ! (i, 2 - i) | i <- [0 .. 2]], range ((0, 0), (1, 2)), inRange (bounds grid) (3, 0))
  print (listArray ('a', 'e') [1 :: Int ..] ! 'c', index ((0, 0), (2, 2)) (1, 2), rangeSize ((1, 1), (3, 4)))
  print (sum (elems (accumArray (+) 0 (1, 5) [(i `mod` 5 + 1, i) | i <- [1 .. 100]] :: Array Int Int)))
  print (array (1, 3) [(3, 'c'), (1, 'a'), (2, 'b')], listArray (1, 0) [] == (listArray (1, 0) [] :: Array Int Int))
