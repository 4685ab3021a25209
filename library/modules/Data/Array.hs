module Data.Array
  ( module Data.Ix, Array, array, listArray, accumArray, (!), bounds, indices, elems, assocs,
    (//), accum, ixmap
  ) where

import Data.Ix
import qualified Data.Map as M

infixl 9 !, //

-- An immutable array: its bounds, its number of places, and its elements
-- by place (the place of an index is Data.Ix's index).  A lookup takes
-- time logarithmic in the size; (//) and accum build a new array.
data Array i e = Array (i, i) Int (M.Map Int e)

array :: Ix i => (i, i) -> [(i, e)] -> Array i e
array bnds ies =
  Array bnds (rangeSize bnds) (M.fromList [(index bnds i, e) | (i, e) <- ies])

listArray :: Ix i => (i, i) -> [e] -> Array i e
listArray bnds es =
  let n = rangeSize bnds
  in Array bnds n (M.fromList (zip [0 .. n - 1] es))

-- Each element starts as the initial value, and each pair (i, x) of the
-- list joins x into the element at i with f, in the list's order.
accumArray :: Ix i => (e -> a -> e) -> e -> (i, i) -> [(i, a)] -> Array i e
accumArray f initial bnds ies =
  let n = rangeSize bnds
      start = M.fromList (zip [0 .. n - 1] (replicate n initial))
  in Array bnds n (foldl (\m (i, x) -> M.adjust (\e -> f e x) (index bnds i) m) start ies)

(!) :: Ix i => Array i e -> i -> e
(Array bnds _ m) ! i =
  if inRange bnds i
    then (case M.lookup (index bnds i) m of
            Just e -> e
            Nothing -> error "Data.Array.!: undefined array element")
    else error "Data.Array.!: index out of range"

bounds :: Array i e -> (i, i)
bounds (Array bnds _ _) = bnds

indices :: Ix i => Array i e -> [i]
indices (Array bnds _ _) = range bnds

elems :: Array i e -> [e]
elems (Array _ _ m) = M.elems m

assocs :: Ix i => Array i e -> [(i, e)]
assocs a = zip (indices a) (elems a)

(//) :: Ix i => Array i e -> [(i, e)] -> Array i e
(Array bnds n m) // ies =
  Array bnds n (foldl (\acc (i, e) -> M.insert (checkedIndex bnds i) e acc) m ies)

accum :: Ix i => (e -> a -> e) -> Array i e -> [(i, a)] -> Array i e
accum f (Array bnds n m) ies =
  Array bnds n (foldl (\acc (i, x) -> M.adjust (\e -> f e x) (checkedIndex bnds i) acc) m ies)

ixmap :: (Ix i, Ix j) => (i, i) -> (i -> j) -> Array j e -> Array i e
ixmap bnds f a = array bnds [(i, a ! f i) | i <- range bnds]

checkedIndex :: Ix i => (i, i) -> i -> Int
checkedIndex bnds i = if inRange bnds i then index bnds i else error "Data.Array.//: index out of range"

instance Functor (Array i) where
  fmap f (Array bnds n m) = Array bnds n (fmap f m)

-- Compared and shown through their bounds and elements, by functions of
-- their own (see Data.Map).
instance (Ix i, Eq e) => Eq (Array i e) where
  a == b = sameArrays a b

instance (Ix i, Ord e) => Ord (Array i e) where
  compare a b = compareArrays a b

instance (Ix i, Show i, Show e) => Show (Array i e) where
  showsPrec d a = showsArray d a

sameArrays :: (Ix i, Eq e) => Array i e -> Array i e -> Bool
sameArrays a b = sameBounds (bounds a) (bounds b) && sameAssocs (assocs a) (assocs b)

sameBounds :: Eq i => (i, i) -> (i, i) -> Bool
sameBounds x y = x == y

sameAssocs :: (Eq i, Eq e) => [(i, e)] -> [(i, e)] -> Bool
sameAssocs x y = x == y

compareArrays :: (Ix i, Ord e) => Array i e -> Array i e -> Ordering
compareArrays a b = compareAssocs (assocs a) (assocs b)

compareAssocs :: (Ord i, Ord e) => [(i, e)] -> [(i, e)] -> Ordering
compareAssocs x y = compare x y

showsArray :: (Ix i, Show i, Show e) => Int -> Array i e -> ShowS
showsArray d a = showParen (d > 10) (showString "array " . showsBounds (bounds a) . showChar ' ' . showsAssocs (assocs a))

showsBounds :: Show i => (i, i) -> ShowS
showsBounds b = showsPrec 11 b

showsAssocs :: (Show i, Show e) => [(i, e)] -> ShowS
showsAssocs ies = showsPrec 11 ies
