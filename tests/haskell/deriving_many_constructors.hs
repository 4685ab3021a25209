-- Deriving for types of many constructors: an enumeration of forty deriving
-- all six classes, and a type mixing constructors with and without fields,
-- whose comparisons look at fields only when the constructors are the same,
-- the fields left to right (an undefined field past the deciding one is
-- never forced).
module Main where

data N = N00 | N01 | N02 | N03 | N04 | N05 | N06 | N07 | N08 | N09
       | N10 | N11 | N12 | N13 | N14 | N15 | N16 | N17 | N18 | N19
       | N20 | N21 | N22 | N23 | N24 | N25 | N26 | N27 | N28 | N29
       | N30 | N31 | N32 | N33 | N34 | N35 | N36 | N37 | N38 | N39
  deriving (Eq, Ord, Show, Read, Enum, Bounded)

data M = M0 | M1 Int | M2 Int Char | M3 | M4 [Int] | M5 M M | M6
  deriving (Eq, Ord, Show)

main :: IO ()
main = do
  print (N03 == N03, N03 == N04, N39 == N00, N03 /= N04, N17 /= N17)
  print (compare N02 N17, compare N39 N00, compare N10 N10, compare N00 N01)
  print (N05 < N06, N06 < N05, N07 < N07, N07 <= N07, N08 <= N01)
  print (N08 > N01, N01 > N08, N09 > N09, N01 >= N08, N09 >= N09)
  print (max N03 N27, min N03 N27, maximum [N12, N38, N00], minimum [N12, N38, N05])
  print (succ N00, pred N39, succ N19, pred N20, fromEnum N39, toEnum 17 :: N)
  print [N35 ..]
  print [N01, N08 ..]
  print [N05, N03 ..]
  print [N27 .. N30]
  print (minBound :: N, maxBound :: N, length [minBound .. maxBound :: N])
  print (sum (map fromEnum [minBound .. maxBound :: N]))
  print (map (toEnum . (39 -) . fromEnum) [N00, N13, N39] :: [N])
  print (read "N21" :: N, read " ( N09 ) " :: N, read "[N38,N02]" :: [N])
  print (all (\x -> read (show x) == x) [minBound .. maxBound :: N])
  print (all (\x -> succ x > x && pred (succ x) == x) [N00 .. N38])
  print [compare x y | x <- [N00, N20, N39], y <- [N00, N20, N39]]
  print (M1 undefined == M3, M2 1 undefined == M2 2 'x', M2 1 'a' == M2 1 'a')
  print (M4 [1, 2] == M4 [1, 2], M4 [1, 2] /= M4 [1], M5 M0 (M1 1) == M5 M0 (M1 1))
  print (compare (M1 undefined) (M4 []), compare (M2 1 undefined) (M2 2 'x'), compare (M2 3 'b') (M2 3 'a'))
  print (compare M6 (M5 undefined undefined), compare (M5 M3 M0) (M5 M3 (M1 0)), compare M3 M3)
  print (M0 < M1 0, M4 [2] < M4 [1, 5], M6 <= M0, max (M1 4) (M1 3), min M6 (M4 []))
