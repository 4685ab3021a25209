-- Floor division and its modulus over every sign of a small grid, each
-- pair also through divMod and against quot and rem.
module Main where

main :: IO ()
main = do
  let grid = [(x, y) | x <- [-7 .. 7 :: Int], y <- [-3, -2, -1, 1, 2, 3]]
  print [x `div` y | (x, y) <- grid]
  print [x `mod` y | (x, y) <- grid]
  print (all (\(x, y) -> divMod x y == (x `div` y, x `mod` y)) grid)
  print (all (\(x, y) -> (x `div` y) * y + x `mod` y == x) grid)
  print [(x `quot` y, x `rem` y) | (x, y) <- grid, x `mod` 3 == 0]
  -- At the 30-bit bounds (worked out by hand: -536870912 = 7 * -76695845 + 3).
  print ((minBound :: Int) `div` 7, (minBound :: Int) `div` (-7), (maxBound :: Int) `div` (-7), (maxBound :: Int) `div` 7, (minBound :: Int) `div` 2)
