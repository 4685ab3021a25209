-- Matching in order: a case alternative whose guards all fail falls through
-- to the next alternative, equations fall through the same way, string
-- patterns inside list patterns, where bound over guards, left-to-right
-- matching that never looks at an argument it need not, and pattern
-- bindings that are lazy: a component never used is never computed, and
-- two lists defined through each other.
module Main where

classify :: Int -> String
classify x = case x of
  n | n > 10 -> "big"
  5 -> "five"
  n | even n -> "even"
    | n < 0 -> "negative"
  _ -> "other"

step :: [String] -> String
step ("add" : a : _) = "adding " ++ a
step ("neg" : rest) | null rest = "neg nothing"
step (cmd : _) | cmd == "neg" = "neg something"
               | length cmd > 3 = "long " ++ cmd
step _ = "unknown"

digits :: Int -> [Int]
digits n
  | n < 10 = [n]
  | otherwise = digits q ++ [r]
  where (q, r) = n `divMod` 10

pick :: [a] -> [b] -> Int
pick _ [] = 0
pick [] _ = 1
pick _ _ = 2

main :: IO ()
main = do
  mapM_ (putStrLn . classify) [20, 5, 4, -3, 7]
  mapM_ (putStrLn . step . words) ["add 3", "neg", "neg x", "multiply", "go"]
  print (digits 9071, digits 0)
  print (pick undefined "", pick "" "x", pick "a" "b")
  print (let (a, _) = (1, undefined) in a, let (_, _) = (undefined :: (Int, Int)) in 5)
  let (evens, odds) = (0 : map (+ 1) odds, map (+ 1) evens)
  print (take 5 evens, take 5 odds)
  let (f1, g1) = (id, const)
  print (f1 1, f1 'c', g1 True 'x')
  let pair x = (x, x)
  print (pair 1, pair "s")
  print (shadow 3, lookup 5)
  let xs@(x0 : _) = [7, 8, 9]
  print (x0, length xs)
  let ones = 1 : ones
      [p, q] = take 2 ones
  print (p + q)
  where
    shadow id = id + 1
    lookup n = n * 2
