-- Local recursive groups of two to five members, of functions and of lazy
-- values, each member reached from the others.
module Main where

classify :: Int -> String
classify n = go n
  where
    go 0 = "zero after " ++ show n
    go k = case k `mod` 5 of
      0 -> a (k - 1)
      1 -> b (k - 1)
      2 -> c (k - 1)
      3 -> d (k - 1)
      _ -> e (k - 1)
    a k = if k < 0 then "a" else go k
    b k = if k > 100 then "b" else go k
    c = go
    d k = go k
    e k = if k == 8 then "e at eight" else go k

cycles :: ([Int], [Int], [Int])
cycles = (take 7 xs, take 7 ys, take 7 zs)
  where
    xs = 1 : ys
    ys = 2 : zs
    zs = 3 : xs

main :: IO ()
main = do
  mapM_ (putStrLn . classify) [0, 3, 8, 12, 40]
  print cycles
  print (let evens = 0 : map (+ 1) odds; odds = map (+ 1) evens in take 5 evens, take 5 [1 :: Int ..])
