-- Names and instances a program supplies itself: Prelude functions hidden
-- and redefined (the Prelude's still reachable qualified), an operator
-- class method with a default, hand-written Eq, Ord (through <= only) and
-- Enum (through toEnum and fromEnum only) instances, top-level pattern
-- bindings, guards that fall through to the next alternative or equation,
-- string and as-patterns, and sections of every shape.
module Main where

import Prelude hiding (lookup, filter)
import qualified Prelude as P
import Data.List (sort, sortBy, insert)
import Data.Maybe (fromMaybe, mapMaybe, catMaybes, isJust)

infixr 6 <+>
class Semi a where
  (<+>) :: a -> a -> a
  sconcat :: [a] -> a
  sconcat = foldr1 (<+>)

instance Semi [b] where
  (<+>) = (++)

newtype MaxI = MaxI Int deriving Show
instance Semi MaxI where
  MaxI a <+> MaxI b = MaxI (if a > b then a else b)

data T = A | B | C
instance Show T where
  show A = "a!"
  show B = "b!"
  show C = "c!"
instance Eq T where
  A == A = True
  B == B = True
  C == C = True
  _ == _ = False
instance Ord T where
  x <= y = rank x <= rank y
    where rank A = 3
          rank B = 1
          rank C = 2
instance Enum T where
  fromEnum A = 0
  fromEnum B = 1
  fromEnum C = 2
  toEnum 0 = A
  toEnum 1 = B
  toEnum _ = C

lookup :: Eq k => k -> [(k, v)] -> Maybe v
lookup _ [] = Nothing
lookup k ((k', v):rest) | k == k' = Just v
                        | otherwise = lookup k rest

filter :: (a -> Bool) -> [a] -> [a]
filter p xs = [x | x <- xs, p x]

(lo, hi) = (3 :: Int, 9 :: Int)
Just answer = P.lookup "x" [("x", 42 :: Int)]

grade :: Int -> String
grade n = case n of
  m | m >= hi -> "high"
  m | m >= lo, even m -> "mid-even"
    | m >= lo -> "mid-odd"
  0 -> "zero"
  _ -> "low"

classify :: [Int] -> String
classify (x:y:_) | x > y = "falling"
classify (x:y:_) | x < y = "rising"
classify [_] = "single"
classify [] = "empty"
classify _ = "flat"

greeting :: String -> String
greeting "hello" = "hi"
greeting ('h':rest) = "h-word " ++ rest
greeting s@(c:_) | c `elem` "aeiou" = "vowel " ++ s
greeting _ = "?"

heads :: [Maybe [a]] -> [a]
heads ms = [x | Just all@(x:_) <- ms, not (null all)]

main :: IO ()
main = do
  print ("ab" <+> "cd" <+> "e", sconcat [MaxI 3, MaxI 9, MaxI 2], sconcat ["x", "y"])
  print ([A, B, C], Just A, A /= B, sort [A, B, C, A], maximum [A, B, C], compare C A, max B C)
  print ([A .. C], [B .. C], succ A, [A, B .. C])
  print (lookup 2 [(1, "one"), (2, "two")], filter odd [1 .. 9], P.filter even [1 .. 9])
  print (lo, hi, answer)
  print (map grade [10, 4, 5, 0, 1])
  print (map classify [[3, 1], [1, 3], [2, 2], [5], []])
  print (map greeting ["hello", "hat", "apple", "zoo", ""])
  print (heads [Just [1, 2], Nothing, Just [], Just [3]])
  print (fromMaybe 0 (Just 3), fromMaybe 0 Nothing, mapMaybe (\x -> if x > 1 then Just (x * x) else Nothing) [1, 2, 3], catMaybes [Just 'a', Nothing], isJust (Just ()))
  print (sortBy (\(a, _) (b, _) -> compare b a) (zip [1, 3, 2] "abc"), insert 3 [1, 2, 4, 5])
  print (map (subtract 1) [1, 2], map (\x -> x - 1) [3], (`div` 3) 10, (10 `div`) 3, ((.) (+ 1) (* 2)) 5, ((+ 1) .) (* 3) 2, (. (+ 1)) (* 3) 2)
  let f :: Int -> Int
      f 0 = 1
      f n = n * f (n - 1)
      (evens, odds) = (P.filter even xs, P.filter odd xs)
      xs = [1 .. 10] :: [Int]
  print (f 5, evens, odds)
  print (let y = 2 in y * 3, (case Just 1 of Just v -> v), [z | let w = 4, z <- [w, w + 1]])
  print $ do { x <- [1, 2]; y <- "ab"; return (x, y) }
