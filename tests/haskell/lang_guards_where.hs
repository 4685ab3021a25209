-- Guards in case alternatives with a where that scopes over them, an
-- alternative that falls through when its guards fail, a local recursive
-- helper, a user pipeline operator with its fixity, a where-bound operator,
-- control and numeric character escapes, and sections of backquoted
-- functions and of an infix constructor.
module Main where

classify :: Int -> String
classify n = case n `divMod` 10 of
  (0, r) | r < 5 -> "small " ++ tag
         | otherwise -> "medium " ++ tag
    where tag = show r
  (q, _) | q > 5, even q -> "big even " ++ show q
  (q, r) -> "big " ++ show (q + r)

collatz :: Int -> Int
collatz = go 0
  where go acc 1 = acc
        go acc n | even n = go (acc + 1) (n `div` 2)
                 | otherwise = go (acc + 1) (3 * n + 1)

infixl 1 |>
data P = Int :+ Char deriving Show
(|>) :: a -> (a -> b) -> b
x |> f = f x

pipeline :: [Int] -> Int
pipeline xs = xs |> filter odd |> map (* 3) |> sum
  where _unused = (<&>)
        a <&> b = a && b

main :: IO ()
main = do
  print (map classify [3, 7, 42, 71, 99])
  print (map collatz [1, 6, 27])
  print (pipeline [1 .. 10], [1, 2, 3] |> map show |> concat)
  print ('\^A', '\^Z', "\^@\^[", '\x41')
  print ('\o101', '\65', "\SOH\STX\ETX", '\DEL')
  print (map (`elem` "aeiou") "hat", filter (`notElem` [2, 3]) [1 .. 5], map (`divMod` 3) [7, 8], zipWith (:+) [1, 2] "ab")
  print (let xs@(x:_) = "abc" in (xs, x), [if even i then 'e' else 'o' | i <- [1 .. 5 :: Int]])
  print (zipWith ($) [(+ 1), (* 2), subtract 3] [10, 20, 30], foldr ($) 0 [(+ 1), (* 2)], map (uncurry max) [(1, 2), (4, 3)])
