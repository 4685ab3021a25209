module Data.Array
  ( module Data.Ix, Array, array, listArray, accumArray, (!), bounds, indices, elems, assocs,
    (//), accum, ixmap
  ) where

import Data.Ix

infixl 9 !, //

-- An immutable array: its bounds, its number of places, and its elements
-- by place (the place of an index is Data.Ix's index), held by the machine
-- as one object, so that a lookup takes the same time wherever it looks.
-- (//) and accum copy the places and change the copy, as Haskell's arrays
-- do: one change of one place costs the array's size.
data Array i e = Array (i, i) Int (Places e)

-- An array whose places are made when it is (its elements left as they
-- are): a loop that forces each new array (foldl' over (//)) then keeps no
-- chain of changes waiting on the arrays before. array and listArray fill
-- theirs at the first look-up instead, so that a table may take its indices
-- from its own bounds (range (bounds a)).
made :: (i, i) -> Int -> Places e -> Array i e
made bnds n v = v `seq` Array bnds n v

-- What the machine's vector object stands for: never built here.
data Places e = Places

-- The machine's vectors. A new one (of n places, each holding its second
-- argument) and a copy take what they are to hold as their last argument,
-- unlooked at, so that the calls that make two arrays are never one; they
-- are filled here before anything else sees them.
foreign import vorn "#arrayNew" primArrayNew :: Int -> e -> b -> Places e
foreign import vorn "#arraySet" primArraySet :: Places e -> Int -> e -> Places e
foreign import vorn "#arrayGet" primArrayGet :: Places e -> Int -> e
foreign import vorn "#arrayCopy" primArrayCopy :: Places e -> b -> Places e
-- The continuation applied to what a place holds now, unevaluated: read
-- before the place changes, it stays the element it was.
foreign import vorn "#arrayWith" primArrayWith :: Places e -> Int -> (e -> r) -> r

undefinedElement :: e
undefinedElement = error "Data.Array.!: undefined array element"

-- New places, n of them, holding the list's elements as they are.
filled :: Int -> [e] -> Places e
filled n es = fill (primArrayNew n undefinedElement es) 0 n es

-- The places from p on hold the list's elements, as they are, up to n.
fill :: Places e -> Int -> Int -> [e] -> Places e
fill v p n (x : xs) | p < n = primArraySet v p x `seq` fill v (p + 1) n xs
fill v _ _ _ = v

-- Each pair (i, e) of the list stores e at i, in the list's order.
store :: Ix i => (i, i) -> Places e -> [(i, e)] -> Places e
store bnds v [] = v
store bnds v ((i, e) : rest) = primArraySet v (checkedIndex bnds i) e `seq` store bnds v rest

-- Each pair (i, x) of the list joins x into the element at i with f, in the
-- list's order; each new element is forced as it is stored, so that many
-- additions into one place do not build a chain of them.
accumulate :: Ix i => (e -> a -> e) -> (i, i) -> Places e -> [(i, a)] -> Places e
accumulate f bnds v [] = v
accumulate f bnds v ((i, x) : rest) =
  let p = checkedIndex bnds i
  in primArrayWith v p (\old -> let y = f old x in y `seq` (primArraySet v p y `seq` accumulate f bnds v rest))

placesToList :: Int -> Places e -> [e]
placesToList n v = go 0
  where
    go p = if p < n then primArrayGet v p : go (p + 1) else []

array :: Ix i => (i, i) -> [(i, e)] -> Array i e
array bnds ies =
  let n = rangeSize bnds
  in Array bnds n (store bnds (primArrayNew n undefinedElement ies) ies)

listArray :: Ix i => (i, i) -> [e] -> Array i e
listArray bnds es =
  let n = rangeSize bnds
  in Array bnds n (filled n es)

-- Each element starts as the initial value, and each pair (i, x) of the
-- list joins x into the element at i with f, in the list's order.
accumArray :: Ix i => (e -> a -> e) -> e -> (i, i) -> [(i, a)] -> Array i e
accumArray f initial bnds ies =
  let n = rangeSize bnds
  in made bnds n (accumulate f bnds (primArrayNew n initial ies) ies)

(!) :: Ix i => Array i e -> i -> e
(Array bnds n v) ! i =
  if inRange bnds i then primArrayGet v (index bnds i) else error "Data.Array.!: index out of range"

bounds :: Array i e -> (i, i)
bounds (Array bnds _ _) = bnds

indices :: Ix i => Array i e -> [i]
indices (Array bnds _ _) = range bnds

elems :: Array i e -> [e]
elems (Array _ n v) = placesToList n v

assocs :: Ix i => Array i e -> [(i, e)]
assocs a = zip (indices a) (elems a)

(//) :: Ix i => Array i e -> [(i, e)] -> Array i e
(Array bnds n v) // ies = made bnds n (store bnds (primArrayCopy v ies) ies)

accum :: Ix i => (e -> a -> e) -> Array i e -> [(i, a)] -> Array i e
accum f (Array bnds n v) ies = made bnds n (accumulate f bnds (primArrayCopy v ies) ies)

ixmap :: (Ix i, Ix j) => (i, i) -> (i -> j) -> Array j e -> Array i e
ixmap bnds f a = listArray bnds [a ! f i | i <- range bnds]

checkedIndex :: Ix i => (i, i) -> i -> Int
checkedIndex bnds i = if inRange bnds i then index bnds i else error "Data.Array: index out of range"

instance Functor (Array i) where
  fmap f (Array bnds n v) = made bnds n (filled n (map f (placesToList n v)))

-- Compared and shown through their bounds and elements, by functions of
-- their own (see Data.Map).
instance (Ix i, Eq e) => Eq (Array i e) where
  a == b = sameArrays a b

instance (Ix i, Ord e) => Ord (Array i e) where
  compare a b = compareArrays a b

instance (Ix i, Show i, Show e) => Show (Array i e) where
  showsPrec d a = showsArray d a

-- Equal when their associations are, as the Haskell 98 Report has it: the
-- bounds of a non-empty array are its first and last index, and two empty
-- arrays are equal whatever their bounds.
sameArrays :: (Ix i, Eq e) => Array i e -> Array i e -> Bool
sameArrays a b = sameAssocs (assocs a) (assocs b)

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
