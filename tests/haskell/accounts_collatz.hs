-- Record update and selectors, guards with where over a local helper, an as-pattern, an infinite Integer list, negative numbers shown and read, lines and unlines, iterate, lookup.
module Main where

data Account = Account { owner :: String, balance :: Int } deriving (Show, Eq)

deposit :: Int -> Account -> Account
deposit n acc = acc { balance = balance acc + n }

collatz :: Int -> [Int]
collatz 1 = [1]
collatz n
  | even n = n : collatz (n `div` 2)
  | otherwise = n : collatz (3 * n + 1)

longest :: Int -> (Int, Int)
longest limit = go 1 (1, 1)
  where
    go n best@(_, bestLen)
      | n > limit = best
      | len > bestLen = go (n + 1) (n, len)
      | otherwise = go (n + 1) best
      where
        len = length (collatz n)

fibs :: [Integer]
fibs = 0 : 1 : zipWith (+) fibs (tail fibs)

main :: IO ()
main = do
  let acc = deposit 50 (Account { owner = "ann", balance = 100 })
  print acc
  putStrLn (owner acc)
  print (longest 1000)
  print (take 15 fibs)
  print (map negate [1, -2, 3 :: Int])
  print (show (-5 :: Int), read "-7" + (1 :: Int))
  putStr (unlines (map (\(i, s) -> show i ++ ": " ++ s) (zip [1 :: Int ..] (lines "alpha\nbeta\ngamma"))))
  print (takeWhile (< 100) (iterate (* 3) 1))
  print (case lookup 2 [(1, "one"), (2, "two")] of
           Just s -> s
           Nothing -> "none")
  print [if odd x then 'o' else 'e' | x <- [1 .. 5 :: Int]]
  print (minimum [3, 1, 2 :: Int], maximum "hello", concat [[1], [2, 3 :: Int]])
