-- Local polymorphism: let- and where-bound functions used at several types,
-- with and without class constraints and local signatures, a polymorphic
-- function passed to a higher-order one, and local functions closing over
-- the outer function's constrained type.
module Main where

pairUp :: (Int, Char) -> ((Int, Int), (Char, Char))
pairUp (n, c) = (dup n, dup c)
  where dup x = (x, x)

describe :: (Show a, Show b) => a -> b -> String
describe a b = wrap (show a) ++ wrap (show b)
  where wrap s = "<" ++ s ++ ">"

countEq :: Eq a => a -> [a] -> Int
countEq x ys = length (filter same ys)
  where same y = y == x

main :: IO ()
main = do
  let ident x = x
      twice f x = f (f x)
  print (ident 'a', ident True, ident (3 :: Int))
  print (twice (+ 1) (5 :: Int), twice ('x' :) "y", twice not True)
  print (pairUp (4, 'z'))
  let same x = x == x
  print (same 'a', same [True], same (2 :: Int))
  let showBoth :: (Show a, Show b) => a -> b -> String
      showBoth a b = show a ++ "/" ++ show b
  putStrLn (showBoth (1 :: Int) "two")
  putStrLn (showBoth [Just True] 'c')
  putStrLn (describe (Just 'k') [1, 2 :: Int])
  print (countEq 'a' "banana", countEq (1 :: Int) [1, 2, 1, 1])
  let len xs = case xs of
        [] -> 0 :: Int
        (_ : rest) -> 1 + len rest
  print (len "four", len [(), ()], len [[1 :: Int]])
  let compose = foldr (.) id
  print (compose [(+ 1), (* 2)] (10 :: Int))
  print (map (uncurry (flip const)) [(1 :: Int, 'a'), (2, 'b')])
