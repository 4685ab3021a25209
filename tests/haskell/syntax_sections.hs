-- Sections and negation: backquoted sections on both sides, subtract against
-- (- 1), unary minus beside operators of other priorities, user operators
-- of every associativity, a Prelude name hidden and redefined over the
-- qualified original, negative numbers in ranges and generators, and
-- sections whose operand holds operators that bind more tightly than the
-- section's own or, for a right-associative one, as tightly.
module Main where

import Prelude hiding (lookup)
import qualified Prelude as P
import qualified Data.Map as Map

infixl 6 <+>
infixl 7 <.>
infixr 5 +++
infix 4 `near`
infixr 9 `after`

data V = V Int Int deriving (Show, Eq)

(<+>) :: V -> V -> V
V a b <+> V c d = V (a + c) (b + d)

(<.>) :: Int -> V -> V
k <.> V a b = V (k * a) (k * b)

(+++) :: [a] -> [a] -> [a]
xs +++ ys = foldr (:) ys xs

near :: Int -> Int -> Bool
a `near` b = abs (a - b) < 3

after :: (b -> c) -> (a -> b) -> a -> c
f `after` g = \x -> f (g x)

lookup :: Int -> [(Int, String)] -> String
lookup k = maybe "?" id . P.lookup k

data Op = Plus | Minus deriving Show

main :: IO ()
main = do
  print (map (`div` 2) [10, 11, -3], map (2 `div`) [1, 2, 3])
  print (map (subtract 1) [1, 2, 3], map (\x -> x - 1) [5], map (+ (-1)) [0])
  print (map (10 -) [1, 2], map (`mod` 3) [8], map (2 ^) [0 .. 4], map (^ 2) [1 .. 4])
  print (f (-1), f (- 1), negate (-2), (- 3) * 2, - 3 * 2, 2 * (-3))
  print (let x = 5 in x - 1, abs (- 7), (-) 10 3, (subtract 10) 3)
  print (V 1 2 <+> 2 <.> V 3 4 <+> V 0 1)
  print ([1, 2] +++ [3] +++ [4, 5], "ab" +++ "cd")
  print (3 `near` 5, 1 `near` 10, (`near` 4) 5, (4 `near`) 9)
  print ((show `after` (+ 1) `after` (* 2)) 10)
  print (lookup 2 [(1, "one"), (2, "two")], lookup 3 [])
  print ((.) (+ 1) (* 2) 5, ($ 3) (+ 4), map ($ 2) [(+ 1), (* 3), subtract 5])
  print (foldr (\x acc -> x : take 2 acc) [] [1 .. 10], foldl (flip (:)) [] [1, 2, 3])
  print (zipWith ($) [(+ 1), negate] [10, 20], (`elem` "aeiou") 'e', ('x' :) "yz", (: []) 'q')
  print (- 2 + 3, (- 2) `mod` 5, -2 `mod` 5, - (2 `mod` 5), minBound + (1 :: Int) > 0)
  print (fromIntegral (123 :: Int) + (0 :: Integer), toInteger (-12), (-12) `divMod` 5, (-12) `quotRem` 5)
  print ([x | Just x <- [Just 1, Nothing, Just (-3)]], [(-1) .. 2], [-3, -1 .. 4])
  let m = Map.fromList [(1, "one")]
  print (map ($ (1, 2)) (map (. fst) [show]), map (++ "!") ["a"], map ("> " ++) ["b"], (`elem` [1, 2]) 2)
  print ((subtract 1 . (* 2)) 5, (: []) 'x', ('y' :) "z", (!! 2) "abc", ((`div` 2) . (+ 1)) 9)
  print ((== 'a') 'a', (/= ' ') 'b', (<= 3) 4, (3 <=) 4, (&& True) False, (|| False) True, ($ 3) negate)
  print ((2 ^) 10, (^ 2) 10, (`Map.lookup` m) 1, (+ 1 * 2) 3, (* 2 ^ 2) 3)
  print ((. (+ 1) . (* 2)) show 4, (1 - 2 -) 3, (- 2 +) 5)
  where
    f :: Int -> Int
    f n = n * 100
