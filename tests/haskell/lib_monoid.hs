module Main where

import Data.Monoid
import Data.List (sortBy)
import Data.Ord (comparing)

-- Joining values with (<>) and mconcat: strings, orderings, Maybe, the
-- wrappers of Data.Monoid and a user's own monoid.

data Stats = Stats { count :: Int, total :: Int, largest :: Int } deriving Show

instance Semigroup Stats where
  Stats c1 t1 m1 <> Stats c2 t2 m2 = Stats (c1 + c2) (t1 + t2) (max m1 m2)

instance Monoid Stats where
  mempty = Stats 0 0 minBound

stat :: Int -> Stats
stat x = Stats 1 x x

newtype MaxLen = MaxLen String deriving Show

instance Semigroup MaxLen where
  MaxLen a <> MaxLen b = if length b > length a then MaxLen b else MaxLen a

instance Monoid MaxLen where
  mempty = MaxLen ""
  mappend = (<>)

people :: [(String, Int, String)]
people = [("ann", 31, "york"), ("bob", 25, "leeds"), ("cat", 31, "bath"), ("dan", 25, "york")]

age :: (String, Int, String) -> Int
age (_, a, _) = a

town :: (String, Int, String) -> String
town (_, _, t) = t

main :: IO ()
main = do
  putStrLn ("ab" <> "cd" <> mempty <> "ef")
  print (mconcat ["x", "y", "z"], mempty :: String, mappend [1, 2] [3 :: Int])
  print (LT <> GT, EQ <> GT, EQ <> EQ, mconcat [EQ, EQ, LT, GT], (mempty :: Ordering))
  print (map (\(n, _, _) -> n) (sortBy (comparing age <> comparing town) people))
  print (map (\(n, _, _) -> n) (sortBy (flip (comparing age) <> comparing town) people))
  print (Just [1] <> Nothing <> Just [2, 3 :: Int], (Nothing :: Maybe String) <> Nothing, mconcat [Just "a", Nothing, Just "b"])
  print (getSum (foldMap Sum [1 .. 10 :: Int]), getProduct (foldMap Product [1 .. 5 :: Int]))
  print (getAll (foldMap (All . even) [2, 4, 6 :: Int]), getAny (foldMap (Any . (> 5)) [1, 2, 3 :: Int]))
  print (getFirst (First (Just 1) <> First Nothing <> First (Just (3 :: Int))), getLast (foldMap (Last . Just) "abc"))
  print (Sum 3 <> Sum (4 :: Int), Product (-2 :: Int) <> mempty, First (Just 'q'), Last (Nothing :: Maybe Int))
  print (foldMap stat [4, -2, 9, 7], count mempty, largest mempty == (minBound :: Int))
  print (mconcat (map MaxLen (words "a quick brownish fox")), foldMap (\x -> [x, x * 10]) [1, 2, 3 :: Int])
  print (("a", Sum (1 :: Int)) <> ("b", Sum 2), (mempty :: (String, [Int])))
  print ((show <> const "!") (42 :: Int), mconcat [show, const "-", reverse . show] (123 :: Int))
  out <- return "io" <> return "put"
  putStrLn out
