-- A program's own Monoid and Foldable classes: instances with contexts
-- (Eq through Ord's superclass, pairs, functions), a class method with a
-- constraint of its own on another variable, defaults that call other
-- methods, a superclass used through a subclass's default, and a rose tree.
module Main where

import Data.List (sortBy, insertBy)

newtype Set a = Set [a]

-- Eq through Ord's superclass
instance Ord a => Eq (Set a) where
  Set xs == Set ys = norm xs == norm ys

norm :: Ord a => [a] -> [a]
norm = foldr (insertBy compare) [] . dedup
  where dedup [] = []
        dedup (x:xs) = x : dedup (filter (/= x) xs)

instance (Ord a, Show a) => Show (Set a) where
  showsPrec d (Set xs) = showParen (d > 10) (showString "fromList " . shows (norm xs))

class Monoid' a where
  mempty' :: a
  mappend' :: a -> a -> a
  mconcat' :: [a] -> a
  mconcat' = foldr mappend' mempty'

instance Monoid' [b] where
  mempty' = []
  mappend' = (++)

instance Ord a => Monoid' (Set a) where
  mempty' = Set []
  mappend' (Set a) (Set b) = Set (a ++ b)

instance (Monoid' a, Monoid' b) => Monoid' (a, b) where
  mempty' = (mempty', mempty')
  mappend' (a, b) (c, d) = (mappend' a c, mappend' b d)

newtype MaxI = MaxI Int deriving (Show, Eq)
instance Monoid' MaxI where
  mempty' = MaxI 0
  mappend' (MaxI a) (MaxI b) = MaxI (max a b)

instance Monoid' b => Monoid' (a -> b) where
  mempty' = const mempty'
  mappend' f g x = f x `mappend'` g x

class Foldable' t where
  foldMap' :: Monoid' m => (a -> m) -> t a -> m
  toList' :: t a -> [a]
  toList' = foldMap' (\x -> [x])

data Rose a = Rose a [Rose a] deriving (Show, Eq, Ord)

instance Foldable' Rose where
  foldMap' f (Rose a kids) = f a `mappend'` mconcat' (map (foldMap' f) kids)

instance Foldable' [] where
  foldMap' f = mconcat' . map f

instance Functor Rose where
  fmap f (Rose a ks) = Rose (f a) (map (fmap f) ks)

-- a default constant used at a type fixed only by the signature
countAll :: Foldable' t => t a -> Int
countAll t = length (toList' t)

maxOf :: Foldable' t => t Int -> MaxI
maxOf = foldMap' MaxI

class Eq a => Token a where
  render :: a -> String
  same :: a -> a -> Bool
  same x y = x == y && render x == render y

data Tok = TNum Int | TSym Char deriving (Eq, Show)
instance Token Tok where
  render (TNum n) = show n
  render (TSym c) = [c]

main :: IO ()
main = do
  print (Set [3, 1, 2, 3] == Set [1, 2, 3 :: Int], Set "abc" == Set "ab")
  print (Set [3, 1, 2, 1 :: Int], Just (Set "hello"))
  print (mconcat' [Set [1, 2], Set [2, 3 :: Int]])
  print (mconcat' [("ab", [1 :: Int]), ("c", [2])])
  let t = Rose 1 [Rose 2 [Rose 4 []], Rose 3 []]
  print (toList' t, countAll t, maxOf t, maxOf [5, 2, 9], maxOf [])
  print (foldMap' (\x -> (show x, [x * 10])) t)
  print (mappend' show (const "!") 42)
  print (fmap negate t)
  print (t < fmap (+ 1) t, compare (Rose 'a' []) (Rose 'a' [Rose 'b' []]))
  print (same (TNum 1) (TNum 1), same (TSym 'x') (TNum 2), map render [TNum (-4), TSym '+'])
  print (foldMap' (\x -> Set [x `mod` 3]) [1 .. 10 :: Int])
