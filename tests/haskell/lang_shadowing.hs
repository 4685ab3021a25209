-- Local names that shadow Prelude functions and each other: parameters
-- named like Prelude functions, where and let bindings that hide them, a
-- lambda and a case that rebind an outer variable, and comprehension
-- variables named head and tail.
module Main where

process :: [Int] -> Int
process lines = sum (map id lines) + length
  where length = 100
        id x = x * 2

shadow :: Int -> Int
shadow x = let x' = x + 1 in (\x -> x * x') 10 + (case x of x -> x)

main :: IO ()
main = do
  print (process [1, 2, 3], shadow 4)
  let map = "not a function"
      filter = length map
  print (map, filter)
  let f show = show + 1
  print (f 41)
  print [head | head <- [1, 2, 3], let tail = head * 2, tail > 2]
