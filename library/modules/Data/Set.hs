module Data.Set
  ( Set, empty, singleton, fromList, fromAscList, fromDistinctAscList, insert, delete,
    member, notMember, size, null, toList, toAscList, toDescList, elems,
    union, unions, intersection, difference, (\\), isSubsetOf, isProperSubsetOf, disjoint,
    filter, partition, map, foldr, foldl, foldr', foldl',
    lookupMin, lookupMax, findMin, findMax, deleteMin, deleteMax, deleteFindMin, deleteFindMax, minView, maxView,
    lookupLT, lookupGT, lookupLE, lookupGE, elemAt, findIndex, lookupIndex, split, splitMember
  ) where

import Prelude hiding (map, filter, foldr, foldl, null)
import qualified Prelude as P
import Data.Monoid (Semigroup(..), Monoid(..))
import qualified Data.Map as M

infixl 9 \\

-- A set is a map whose values say nothing.
newtype Set a = Set (M.Map a ())

entries :: Set a -> M.Map a ()
entries (Set m) = m

empty :: Set a
empty = Set M.empty

singleton :: a -> Set a
singleton x = Set (M.singleton x ())

fromList :: Ord a => [a] -> Set a
fromList xs = Set (M.fromList [(x, ()) | x <- xs])

fromAscList :: Ord a => [a] -> Set a
fromAscList xs = fromList xs

fromDistinctAscList :: Ord a => [a] -> Set a
fromDistinctAscList xs = fromList xs

insert :: Ord a => a -> Set a -> Set a
insert x (Set m) = Set (M.insert x () m)

delete :: Ord a => a -> Set a -> Set a
delete x (Set m) = Set (M.delete x m)

member :: Ord a => a -> Set a -> Bool
member x (Set m) = M.member x m

notMember :: Ord a => a -> Set a -> Bool
notMember x s = not (member x s)

size :: Set a -> Int
size (Set m) = M.size m

null :: Set a -> Bool
null (Set m) = M.null m

toList :: Set a -> [a]
toList (Set m) = M.keys m

toAscList :: Set a -> [a]
toAscList s = toList s

toDescList :: Set a -> [a]
toDescList (Set m) = P.map fst (M.toDescList m)

elems :: Set a -> [a]
elems s = toList s

union :: Ord a => Set a -> Set a -> Set a
union (Set a) (Set b) = Set (M.union a b)

unions :: Ord a => [Set a] -> Set a
unions ss = Set (M.unions (P.map entries ss))

intersection :: Ord a => Set a -> Set a -> Set a
intersection (Set a) (Set b) = Set (M.intersection a b)

difference :: Ord a => Set a -> Set a -> Set a
difference (Set a) (Set b) = Set (M.difference a b)

(\\) :: Ord a => Set a -> Set a -> Set a
a \\ b = difference a b

isSubsetOf :: Ord a => Set a -> Set a -> Bool
isSubsetOf a b = size a <= size b && all (\x -> member x b) (toList a)

isProperSubsetOf :: Ord a => Set a -> Set a -> Bool
isProperSubsetOf a b = size a < size b && isSubsetOf a b

disjoint :: Ord a => Set a -> Set a -> Bool
disjoint a b = null (intersection a b)

filter :: Ord a => (a -> Bool) -> Set a -> Set a
filter p (Set m) = Set (M.filterWithKey (\x _ -> p x) m)

partition :: Ord a => (a -> Bool) -> Set a -> (Set a, Set a)
partition p s = (filter p s, filter (\x -> not (p x)) s)

map :: Ord b => (a -> b) -> Set a -> Set b
map f s = fromList (P.map f (toList s))

foldr :: (a -> b -> b) -> b -> Set a -> b
foldr f z s = P.foldr f z (toList s)

foldl :: (b -> a -> b) -> b -> Set a -> b
foldl f z s = P.foldl f z (toList s)

foldr' :: (a -> b -> b) -> b -> Set a -> b
foldr' f z s = P.foldr (\x acc -> acc `seq` f x acc) z (toList s)

foldl' :: (b -> a -> b) -> b -> Set a -> b
foldl' f z s = strictFold z (toList s)
  where
    strictFold acc [] = acc
    strictFold acc (y : ys) = let acc' = f acc y in acc' `seq` strictFold acc' ys

lookupMin :: Set a -> Maybe a
lookupMin (Set m) = fmap fst (M.lookupMin m)

lookupMax :: Set a -> Maybe a
lookupMax (Set m) = fmap fst (M.lookupMax m)

findMin :: Set a -> a
findMin s = case lookupMin s of
              Just x -> x
              Nothing -> error "Set.findMin: empty set has no minimal element"

findMax :: Set a -> a
findMax s = case lookupMax s of
              Just x -> x
              Nothing -> error "Set.findMax: empty set has no maximal element"

deleteMin :: Set a -> Set a
deleteMin (Set m) = Set (M.deleteMin m)

deleteMax :: Set a -> Set a
deleteMax (Set m) = Set (M.deleteMax m)

-- The least element and the set without it, as a priority queue takes it.
deleteFindMin :: Set a -> (a, Set a)
deleteFindMin s = case minView s of
                    Just r -> r
                    Nothing -> error "Set.deleteFindMin: can not return the minimal element of an empty set"

deleteFindMax :: Set a -> (a, Set a)
deleteFindMax s = case maxView s of
                    Just r -> r
                    Nothing -> error "Set.deleteFindMax: can not return the maximal element of an empty set"

minView :: Set a -> Maybe (a, Set a)
minView (Set m) = case M.minViewWithKey m of
                    Just ((x, _), m') -> Just (x, Set m')
                    Nothing -> Nothing

maxView :: Set a -> Maybe (a, Set a)
maxView (Set m) = case M.maxViewWithKey m of
                    Just ((x, _), m') -> Just (x, Set m')
                    Nothing -> Nothing

lookupLT :: Ord a => a -> Set a -> Maybe a
lookupLT x (Set m) = fmap fst (M.lookupLT x m)

lookupGT :: Ord a => a -> Set a -> Maybe a
lookupGT x (Set m) = fmap fst (M.lookupGT x m)

lookupLE :: Ord a => a -> Set a -> Maybe a
lookupLE x (Set m) = fmap fst (M.lookupLE x m)

lookupGE :: Ord a => a -> Set a -> Maybe a
lookupGE x (Set m) = fmap fst (M.lookupGE x m)

elemAt :: Int -> Set a -> a
elemAt i (Set m) = fst (M.elemAt i m)

findIndex :: Ord a => a -> Set a -> Int
findIndex x (Set m) = M.findIndex x m

lookupIndex :: Ord a => a -> Set a -> Maybe Int
lookupIndex x (Set m) = M.lookupIndex x m

split :: Ord a => a -> Set a -> (Set a, Set a)
split x (Set m) = case M.split x m of
                    (l, r) -> (Set l, Set r)

splitMember :: Ord a => a -> Set a -> (Set a, Bool, Set a)
splitMember x s = case split x s of
                    (l, r) -> (l, member x s, r)

-- Compared and shown through their lists, by functions of their own (see
-- Data.Map).
instance Eq a => Eq (Set a) where
  a == b = sameElements (toList a) (toList b)

instance Ord a => Ord (Set a) where
  compare a b = compareElements (toList a) (toList b)

instance Show a => Show (Set a) where
  showsPrec d s = showParen (d > 10) (showString "fromList " . showsElements (toList s))

-- Reads what show writes: fromList and the list of elements.
instance (Ord a, Read a) => Read (Set a) where
  readsPrec d = readParen (d > 10) (\r -> [(fromList xs, t) | ("fromList", s) <- lex r, (xs, t) <- readsElements s])

instance Ord a => Semigroup (Set a) where
  a <> b = union a b

instance Ord a => Monoid (Set a) where
  mempty = empty

sameElements :: Eq a => [a] -> [a] -> Bool
sameElements xs ys = xs == ys

compareElements :: Ord a => [a] -> [a] -> Ordering
compareElements xs ys = compare xs ys

showsElements :: Show a => [a] -> ShowS
showsElements xs = shows xs

readsElements :: Read a => ReadS [a]
readsElements s = reads s
