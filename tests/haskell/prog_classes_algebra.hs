module Main where

import Data.List (nub)

infixl 6 <+>
infixl 7 <.>

class Semi a where
  (<+>) :: a -> a -> a
  sconcat :: [a] -> a
  sconcat = foldr1 (<+>)

class Semi a => Mon a where
  unit :: a
  mconcat' :: [a] -> a
  mconcat' = foldr (<+>) unit

class Mon a => Ring a where
  (<.>) :: a -> a -> a
  one :: a

newtype MaxI = MaxI Int deriving (Show, Eq)
newtype MinI = MinI Int deriving (Show, Eq)

instance Semi MaxI where MaxI a <+> MaxI b = MaxI (max a b)
instance Mon MaxI where unit = MaxI (-1000)

instance Semi [a] where (<+>) = (++)
instance Mon [a] where unit = []

instance Semi Bool where (<+>) = (||)
instance Mon Bool where unit = False
instance Ring Bool where
  (<.>) = (&&)
  one = True

instance (Semi a, Semi b) => Semi (a, b) where
  (a, b) <+> (c, d) = (a <+> c, b <+> d)
instance (Mon a, Mon b) => Mon (a, b) where
  unit = (unit, unit)

instance Semi b => Semi (a -> b) where
  f <+> g = \x -> f x <+> g x
instance Mon b => Mon (a -> b) where
  unit = const unit

instance Semi a => Semi (Maybe a) where
  Nothing <+> y = y
  x <+> Nothing = x
  Just a <+> Just b = Just (a <+> b)
instance Semi a => Mon (Maybe a) where
  unit = Nothing

-- Matrices over any ring
newtype Mat a = Mat [[a]] deriving (Eq, Show)

instance Semi a => Semi (Mat a) where
  Mat a <+> Mat b = Mat (zipWith (zipWith (<+>)) a b)

-- a class method with a constraint of its own
class Coll c where
  elems :: c a -> [a]
  member :: Eq a => a -> c a -> Bool
  member x c = x `elem` elems c
  distinct :: Eq a => c a -> Int
  distinct = length . nub . elems

newtype Bag a = Bag [a]
data Pair a = Pair a a

instance Coll Bag where elems (Bag xs) = xs
instance Coll Pair where
  elems (Pair a b) = [a, b]
  member x (Pair a b) = x == a || x == b

-- reachability with boolean matrices, powers via a generic power
power :: (a -> a -> a) -> a -> Int -> a -> a
power mul base n u = go n
  where go 0 = u
        go k | even k = let h = go (k `div` 2) in h `mul` h
             | otherwise = base `mul` go (k - 1)

mmul :: Ring a => Mat a -> Mat a -> Mat a
mmul (Mat a) (Mat b) = Mat [[sconcat' (zipWith (<.>) row col) | col <- cols] | row <- a]
  where cols = transpose' b
        sconcat' = foldr (<+>) unit

transpose' :: [[a]] -> [[a]]
transpose' [] = []
transpose' ([] : _) = []
transpose' xs = map head xs : transpose' (map tail xs)

identity :: Ring a => Int -> Mat a
identity n = Mat [[if i == j then one else unit | j <- [1 .. n]] | i <- [1 .. n]]

main :: IO ()
main = do
  print (mconcat' [MaxI 3, MaxI 9, MaxI 2], (unit :: MaxI))
  print (mconcat' ["ab", "cd", "ef"], sconcat [[1], [2, 3 :: Int]])
  print (mconcat' [(True, "x"), (False, "y")])
  print ((show <+> (const "!")) (42 :: Int))
  print (mconcat' [show, \x -> replicate x '*', unit] 3)
  print (mconcat' [Just [1 :: Int], Nothing, Just [2, 3]], (unit :: Maybe [Int]))
  print (Mat [[MaxI 1, MaxI 5]] <+> Mat [[MaxI 4, MaxI 2]])
  print (member 3 (Bag [1, 2, 3 :: Int]), member 'z' (Pair 'a' 'b'), distinct (Bag "mississippi"), distinct (Pair 1 (1 :: Int)))
  let g = Mat [[False, True, False, False], [False, False, True, False], [False, False, False, True], [False, False, False, False]]
  print (power mmul g 2 (identity 4))
  print (power mmul g 3 (identity 4) == Mat [[False, False, False, True], [False, False, False, False], [False, False, False, False], [False, False, False, False]])
  print (2 <+> 3 <.> 4 == (2 <+> (3 <.> (4 :: Int))))
  where
    _unused = ()

instance Semi Int where (<+>) = (+)
instance Mon Int where unit = 0
instance Ring Int where
  (<.>) = (*)
  one = 1
