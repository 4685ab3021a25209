-- take, drop, !! and [m .. n] count down an Int: what each forces of the
-- list (undefined where it must not look) and where each stops.
module Main where
main :: IO ()
main = do
  print (take 2 (1 : 2 : undefined) :: [Int], take 0 (undefined :: [Int]), take 3 [1, 2 :: Int])
  print (drop 1 (undefined : [5 :: Int]), drop 5 [1, 2 :: Int], drop 0 [7 :: Int])
  print ([1, undefined, 3] !! 0 :: Int, [1, 2, 3] !! 2 :: Int, length (take 3 [undefined, undefined, undefined :: Int]))
  print ([3 .. 7] :: [Int], [5 .. 4] :: [Int], take 3 [10 ..] :: [Int], splitAt 2 "abcd")
