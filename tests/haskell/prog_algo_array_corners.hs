module Main where

import Data.Array

-- Array corners: negative and character indices, triples, empty ranges,
-- lists longer or shorter than the bounds, order of accumulation, and
-- comparisons and shows of whole arrays.

type Grid = Array (Int, Int) Char

grid :: Grid
grid = listArray ((0, 0), (3, 4)) (concat ["#...#", ".#.#.", "..#..", ".#.#."])

neighbours :: Grid -> (Int, Int) -> [(Int, Int)]
neighbours g (r, c) = [p | (dr, dc) <- [(-1, 0), (1, 0), (0, -1), (0, 1)], let p = (r + dr, c + dc), inRange (bounds g) p]

flood :: Grid -> (Int, Int) -> [(Int, Int)]
flood g start = go [start] []
  where
    go [] seen = reverse seen
    go (p : ps) seen
      | p `elem` seen || g ! p /= '.' = go ps seen
      | otherwise = go (ps ++ neighbours g p) (p : seen)

life :: Array (Int, Int) Bool -> Array (Int, Int) Bool
life a = listArray (bounds a) [rule (a ! p) (liveAround p) | p <- range (bounds a)]
  where
    ((r0, c0), (r1, c1)) = bounds a
    liveAround (r, c) = length [() | dr <- [-1, 0, 1], dc <- [-1, 0, 1], (dr, dc) /= (0, 0),
                                     let q = ((r + dr - r0) `mod` (r1 - r0 + 1) + r0, (c + dc - c0) `mod` (c1 - c0 + 1) + c0), a ! q]
    rule alive n = n == 3 || (alive && n == 2)

render :: Array (Int, Int) Bool -> [String]
render a = [[if a ! (r, c) then '#' else '.' | c <- [c0 .. c1]] | r <- [r0 .. r1]]
  where ((r0, c0), (r1, c1)) = bounds a

main :: IO ()
main = do
  let a = listArray (-3, 3) [10, 20 ..] :: Array Int Int
  print (a ! (-3), a ! 0, a ! 3, bounds a, sum (elems a))
  let letters = accumArray (+) 0 ('a', 'z') [(c, 1) | c <- "hello world", c /= ' '] :: Array Char Int
  print ([(c, n) | (c, n) <- assocs letters, n > 0], letters ! 'l', rangeSize (bounds letters))
  let cube = listArray ((0, 0, 0), (1, 2, 3)) [0 ..] :: Array (Int, Int, Int) Int
  print (cube ! (1, 2, 3), cube ! (0, 1, 2), cube ! (1, 0, 0), length (indices cube), take 5 (indices cube))
  let empty = listArray (1, 0) [] :: Array Int Int
  print (bounds empty, elems empty, indices empty, rangeSize (bounds empty), empty == listArray (5, 4) [])
  let short = listArray (0, 4) [1, 2, 3] :: Array Int Int
      long = listArray (0, 2) [1 ..] :: Array Int Int
  print (short ! 2, long, take 3 (elems short))
  print (accumArray (flip (:)) [] (1, 3) [(1, 'a'), (2, 'b'), (1, 'c'), (3, 'd'), (1, 'e')] :: Array Int String)
  print (accum (-) (listArray (0, 1) [100, 100]) [(0, 1), (0, 2), (1, 50)] :: Array Int Int)
  let b1 = listArray (0, 2) "abc"
      b2 = b1 // [(1, 'z')]
  print (b1 == b2, b1 < b2, compare b2 b1, b2 // [(1, 'b')] == b1, max b1 b2)
  print (listArray ((0, 0), (1, 1)) "wxyz", fmap fromEnum (listArray (False, True) "ny"))
  print (flood grid (0, 1), length (flood grid (3, 4)))
  let glider = listArray ((0, 0), (5, 5)) (map (== '#') (concat [".#....", "..#...", "###...", "......", "......", "......"]))
  mapM_ putStrLn (render (iterate life glider !! 4))
  print (length (filter id (elems (iterate life glider !! 12))))
  print (ixmap (1, 3) (\i -> 4 - i) (listArray (1, 3) "abc"), ixmap ((0, 0), (1, 1)) (\(i, j) -> (j, i)) (listArray ((0, 0), (1, 1)) [1, 2, 3, 4 :: Int]))
