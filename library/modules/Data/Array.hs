module Data.Array
  ( module Data.Ix, Array, array, listArray, accumArray, (!), bounds, indices, elems, assocs,
    (//), accum, ixmap
  ) where

import Data.Ix

infixl 9 !, //

-- An immutable array: its bounds, its number of places, and its elements
-- by place (the place of an index is Data.Ix's index) in a tree of the
-- places, each node halving the range below it.  A lookup or a change of
-- one place takes time logarithmic in the size; (//) and accum copy only
-- the paths to the places they change.
data Array i e = Array (i, i) Int (Places e)

data Places e = None | Place (Places e) e (Places e)

-- A node of n places has n `div` 2 on its left, taken by the Prelude's
-- shift (primIntShiftR), since n is never negative, where div would test
-- the divisor and the signs at every level of a lookup.

-- The tree of n elements: the middle one at the root.
build :: Int -> [e] -> Places e
build n es = fst (go n es)
  where
    go 0 rest = (None, rest)
    go k rest = let h = primIntShiftR k 1
                    (l, rest1) = go h rest
                in case rest1 of
                     (x : rest2) -> let (r, rest3) = go (k - h - 1) rest2 in (Place l x r, rest3)
                     [] -> let (r, rest3) = go (k - h - 1) [] in (Place l undefinedElement r, rest3)

undefinedElement :: e
undefinedElement = error "Data.Array.!: undefined array element"

-- The element at place p of a tree of n places. The tests are the machine's
-- (#leq? h p is 0 when p < h, #equal? p h is 1 when p == h), each taken by
-- #choose, with no Bool made and matched at every level.
at :: Int -> Int -> Places e -> e
at p n None = undefinedElement
at p n (Place l x r) =
  let h = primIntShiftR n 1
  in primChoose (primIntLeqTest h p) (at p h l)
       (primChoose (primIntEqualTest p h) (at (p - h - 1) (n - h - 1) r) x)

-- The tree with the element at place p replaced by f of it, the new path
-- built at once; with force the new element is evaluated as well.
change :: Bool -> Int -> Int -> (e -> e) -> Places e -> Places e
change force p n f None = None
change force p n f (Place l x r) =
  let h = primIntShiftR n 1
  in if p < h then (let l' = change force p h f l in l' `seq` Place l' x r)
     else if p == h then (let y = f x in if force then y `seq` Place l y r else Place l y r)
     else (let r' = change force (p - h - 1) (n - h - 1) f r in r' `seq` Place l x r')

-- A fold that brings each intermediate tree to its root before the next
-- change, so that changes do not pile up unapplied.
applyAll :: (Places e -> c -> Places e) -> Places e -> [c] -> Places e
applyAll g t [] = t
applyAll g t (c : cs) = let t' = g t c in t' `seq` applyAll g t' cs

placesToList :: Places e -> [e]
placesToList t = go t []
  where
    go None acc = acc
    go (Place l x r) acc = go l (x : go r acc)

mapPlaces :: (a -> b) -> Places a -> Places b
mapPlaces f None = None
mapPlaces f (Place l x r) = Place (mapPlaces f l) (f x) (mapPlaces f r)

-- The associations are applied at the first look-up, not when the array is
-- evaluated, so that a table may take its indices from its own bounds
-- (range (bounds a)); (//) and accum, which loops repeat, apply theirs at once.
array :: Ix i => (i, i) -> [(i, e)] -> Array i e
array bnds ies =
  let n = rangeSize bnds
  in Array bnds n (applyAll (\t (i, e) -> change False (checkedIndex bnds i) n (const e) t) (build n []) ies)

listArray :: Ix i => (i, i) -> [e] -> Array i e
listArray bnds es = let n = rangeSize bnds in Array bnds n (build n es)

-- Each element starts as the initial value, and each pair (i, x) of the
-- list joins x into the element at i with f, in the list's order.
accumArray :: Ix i => (e -> a -> e) -> e -> (i, i) -> [(i, a)] -> Array i e
accumArray f initial bnds ies =
  let n = rangeSize bnds
  in accum f (Array bnds n (build n (replicate n initial))) ies

(!) :: Ix i => Array i e -> i -> e
(Array bnds n t) ! i =
  if inRange bnds i then at (index bnds i) n t else error "Data.Array.!: index out of range"

bounds :: Array i e -> (i, i)
bounds (Array bnds _ _) = bnds

indices :: Ix i => Array i e -> [i]
indices (Array bnds _ _) = range bnds

elems :: Array i e -> [e]
elems (Array _ _ t) = placesToList t

assocs :: Ix i => Array i e -> [(i, e)]
assocs a = zip (indices a) (elems a)

(//) :: Ix i => Array i e -> [(i, e)] -> Array i e
(Array bnds n t) // ies =
  built bnds n (applyAll (\acc (i, e) -> change False (checkedIndex bnds i) n (const e) acc) t ies)

-- Each new element is forced as it is stored, so that many additions into
-- one place do not build a chain of them.
accum :: Ix i => (e -> a -> e) -> Array i e -> [(i, a)] -> Array i e
accum f (Array bnds n t) ies =
  built bnds n (applyAll (\acc (i, x) -> change True (checkedIndex bnds i) n (\e -> f e x) acc) t ies)

-- An array whose changes are all applied once the array itself is
-- evaluated: left pending, a loop that forces each new array (foldl') would
-- still keep every earlier tree under a chain of unapplied changes.
built :: (i, i) -> Int -> Places e -> Array i e
built bnds n t = t `seq` Array bnds n t

ixmap :: (Ix i, Ix j) => (i, i) -> (i -> j) -> Array j e -> Array i e
ixmap bnds f a = listArray bnds [a ! f i | i <- range bnds]

checkedIndex :: Ix i => (i, i) -> i -> Int
checkedIndex bnds i = if inRange bnds i then index bnds i else error "Data.Array: index out of range"

instance Functor (Array i) where
  fmap f (Array bnds n t) = Array bnds n (mapPlaces f t)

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
