-- Int is the machine's 30-bit integer: its bounds, wrapping of +, - and *
-- past them, negate and abs of minBound, division of minBound by -1, and
-- enumerations that stop exactly at the bounds.  (These expected values are
-- this implementation's Int, not a 64-bit one.)
module Main where

main :: IO ()
main = do
  print (minBound :: Int, maxBound :: Int)
  print ((maxBound :: Int) + 1 == minBound, (minBound :: Int) - 1 == maxBound)
  print ((maxBound :: Int) + 1, (65536 :: Int) * 65536, (32768 :: Int) * 32768)
  print (negate (minBound :: Int), abs (minBound :: Int), (minBound :: Int) `div` (-1), (minBound :: Int) `mod` (-1))
  print ((minBound :: Int) `quot` (-1), (minBound :: Int) `rem` (-1), (minBound :: Int) `div` 2, (maxBound :: Int) `mod` 7)
  print (show (minBound :: Int), read "-536870912" :: Int, read "536870911" :: Int)
  print ([maxBound - 2 ..] :: [Int])
  print ([minBound + 2, minBound + 1 ..] :: [Int])
  print ([maxBound - 5, maxBound - 3 ..] :: [Int])
  print (length [maxBound - 10 .. maxBound :: Int], take 2 [minBound, maxBound :: Int])
  print (succ (maxBound - 1 :: Int), pred (minBound + 1 :: Int))
  print (succ (maxBound :: Int))
