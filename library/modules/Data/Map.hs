module Data.Map
  ( Map, empty, singleton, fromList, fromListWith, fromListWithKey, fromAscList, fromDistinctAscList,
    insert, insertWith, insertWithKey, insertWith', insertWithKey', delete, adjust, adjustWithKey, update, alter,
    lookup, (!), (!?), findWithDefault, member, notMember, size, null,
    toList, toAscList, toDescList, assocs, keys, elems,
    map, mapWithKey, mapMaybe, filter, filterWithKey, partition, partitionWithKey,
    foldr, foldl, foldrWithKey, foldlWithKey, foldr', foldl',
    union, unionWith, unionWithKey, unions, unionsWith, intersection, intersectionWith,
    difference, (\\),
    lookupMin, lookupMax, findMin, findMax, deleteMin, deleteMax, deleteFindMin, deleteFindMax,
    minViewWithKey, maxViewWithKey, mapKeys, mapKeysWith,
    minView, maxView, lookupLT, lookupGT, lookupLE, lookupGE, elemAt, findIndex, lookupIndex,
    split, splitLookup, isSubmapOf, valid
  ) where

import Prelude hiding (lookup, map, filter, foldr, foldl, null)
import qualified Prelude as P
import Data.Monoid (Semigroup(..), Monoid(..))

infixl 9 !, !?, \\

-- A map from keys to values: a binary search tree balanced by the sizes of
-- its subtrees, each of which holds at most three times as many entries as
-- its sibling (plus one).  Values are lazy, keys are compared as they go in.
data Map k a = Tip | Bin Int k a (Map k a) (Map k a)

-------------------------------------------------------------------------------
-- Building and balancing

size :: Map k a -> Int
size Tip = 0
size (Bin n _ _ _ _) = n

null :: Map k a -> Bool
null Tip = True
null (Bin _ _ _ _ _) = False

-- A node over two subtrees that are already balanced with each other.
node :: k -> a -> Map k a -> Map k a -> Map k a
node k x l r = Bin (size l + size r + 1) k x l r

-- A node over two subtrees whose sizes drifted apart by at most one entry
-- since they were balanced: one rotation, single or double, mends it.
balance :: k -> a -> Map k a -> Map k a -> Map k a
balance k x l r =
  let sl = size l
      sr = size r
  in if sl + sr <= 1 then Bin (sl + sr + 1) k x l r
     else if sr > 3 * sl then rotateLeft k x l r
     else if sl > 3 * sr then rotateRight k x l r
     else Bin (sl + sr + 1) k x l r

-- As balance, after an insertion into the left subtree (of size sl): only
-- the left can have grown too heavy.  The sizes come from the caller, which
-- has the subtrees at hand.
balanceL :: k -> a -> Map k a -> Map k a -> Int -> Int -> Map k a
balanceL k x l r sl sr = if sl > 3 * sr then (if sl + sr > 1 then rotateRight k x l r else Bin (sl + sr + 1) k x l r)
                          else Bin (sl + sr + 1) k x l r

-- After an insertion into the right subtree.
balanceR :: k -> a -> Map k a -> Map k a -> Int -> Int -> Map k a
balanceR k x l r sl sr = if sr > 3 * sl then (if sl + sr > 1 then rotateLeft k x l r else Bin (sl + sr + 1) k x l r)
                          else Bin (sl + sr + 1) k x l r

rotateLeft :: k -> a -> Map k a -> Map k a -> Map k a
rotateLeft k x l r@(Bin _ _ _ rl rr) =
  if size rl < 2 * size rr then singleLeft k x l r else doubleLeft k x l r
rotateLeft k x l Tip = node k x l Tip

rotateRight :: k -> a -> Map k a -> Map k a -> Map k a
rotateRight k x l@(Bin _ _ _ ll lr) r =
  if size lr < 2 * size ll then singleRight k x l r else doubleRight k x l r
rotateRight k x Tip r = node k x Tip r

singleLeft :: k -> a -> Map k a -> Map k a -> Map k a
singleLeft k1 x1 t1 (Bin _ k2 x2 t2 t3) = node k2 x2 (node k1 x1 t1 t2) t3
singleLeft k1 x1 t1 Tip = node k1 x1 t1 Tip

singleRight :: k -> a -> Map k a -> Map k a -> Map k a
singleRight k1 x1 (Bin _ k2 x2 t1 t2) t3 = node k2 x2 t1 (node k1 x1 t2 t3)
singleRight k1 x1 Tip t3 = node k1 x1 Tip t3

doubleLeft :: k -> a -> Map k a -> Map k a -> Map k a
doubleLeft k1 x1 t1 (Bin _ k2 x2 (Bin _ k3 x3 t2 t3) t4) = node k3 x3 (node k1 x1 t1 t2) (node k2 x2 t3 t4)
doubleLeft k1 x1 t1 t2 = singleLeft k1 x1 t1 t2

doubleRight :: k -> a -> Map k a -> Map k a -> Map k a
doubleRight k1 x1 (Bin _ k2 x2 t1 (Bin _ k3 x3 t2 t3)) t4 = node k3 x3 (node k2 x2 t1 t2) (node k1 x1 t3 t4)
doubleRight k1 x1 t1 t2 = singleRight k1 x1 t1 t2

-- Whether every node is in key order and balanced, with its size right.
valid :: Ord k => Map k a -> Bool
valid m = ordered (keys m) && balanced m
  where
    ordered (a : b : rest) = a < b && ordered (b : rest)
    ordered _ = True
    balanced Tip = True
    balanced (Bin n _ _ l r) = n == size l + size r + 1
                               && (size l + size r <= 1 || (size l <= 3 * size r && size r <= 3 * size l))
                               && balanced l && balanced r

empty :: Map k a
empty = Tip

singleton :: k -> a -> Map k a
singleton k x = Bin 1 k x Tip Tip

-- Each map is built before the next entry goes in, and the list comes first
-- in the loop, so that neither a chain of pending insertions nor the part of
-- the list already taken is kept alive.
--
-- While the keys ascend the entries are only gathered, and the tree of
-- them is built at once in time linear in their number; from the first key
-- out of order on, entries are inserted one by one.  Each key is forced
-- after the list cell that follows it, as the insertions force them.
fromList :: Ord k => [(k, a)] -> Map k a
fromList kxs =
  case kxs of
    [] -> Tip
    ((k, x) : rest) -> case rest of
                         [] -> k `seq` Bin 1 k x Tip Tip
                         ((k2, x2) : rest2) -> k `seq` ascending rest2 k2 x2 k 1 (Entry k x End)

-- The entry k x waits to be compared with kl, the greatest of the n
-- entries gathered so far.
ascending :: Ord k => [(k, a)] -> k -> a -> k -> Int -> Entries k a -> Map k a
-- A key equal to the last takes its place with its value, as insert would.
ascending rest k x kl n es =
  n `seq` case rest of
    [] -> if kl < k then buildAll (n + 1) (Entry k x es)
          else if k < kl then insert k x (buildAll n es)
          else buildAll n (Entry k x (dropTop es))
    ((k2, x2) : rest2) -> if kl < k then ascending rest2 k2 x2 k (n + 1) (Entry k x es)
                          else if k < kl then insertEach rest (insert k x (buildAll n es))
                          else ascending rest2 k2 x2 k n (Entry k x (dropTop es))

dropTop :: Entries k a -> Entries k a
dropTop End = End
dropTop (Entry _ _ more) = more

-- Entries gathered for a tree built in one pass, the greatest key first.
data Entries k a = End | Entry k a (Entries k a)

-- A tree of the first n of the entries, and the entries left.
data Built k a = Built (Map k a) (Entries k a)

-- The right subtree takes the first half of the entries, since they come
-- greatest first; the two halves differ by at most one entry.
buildDesc :: Int -> Entries k a -> Built k a
buildDesc n es =
  if n <= 0 then Built Tip es
  else let nr = primIntQuot (n - 1) 2
       in case buildDesc nr es of
            Built r (Entry k x rest) -> case buildDesc (n - 1 - nr) rest of
                                          Built l rest2 -> Built (Bin n k x l r) rest2

buildAll :: Int -> Entries k a -> Map k a
buildAll n es = case buildDesc n es of
                  Built t _ -> t

-- The tree of entries gathered greatest first.
buildEntries :: Entries k a -> Map k a
buildEntries es = buildAll (countEntries es 0) es

countEntries :: Entries k a -> Int -> Int
countEntries End n = n
countEntries (Entry _ _ rest) n = n `seq` countEntries rest (n + 1)

-- The entries of a tree that p keeps, gathered onto es in key order (so
-- the greatest comes first); p is called key after key.
keepEntries :: (k -> a -> Bool) -> Map k a -> Entries k a -> Entries k a
keepEntries p Tip es = es
keepEntries p (Bin _ k x l r) es =
  let es1 = keepEntries p l es
  in es1 `seq` (if p k x then keepEntries p r (Entry k x es1) else keepEntries p r es1)

insertEach :: Ord k => [(k, a)] -> Map k a -> Map k a
insertEach [] m = m
insertEach ((k, x) : rest) m = m `seq` insertEach rest (insert k x m)

fromListWith :: Ord k => (a -> a -> a) -> [(k, a)] -> Map k a
fromListWith f kxs = fromListWithKey (\_ new old -> f new old) kxs

-- As fromList: an ascending run gathered, a key equal to the last
-- combined with it as insertWithKey would, then insertions from the first
-- key that comes down.
fromListWithKey :: Ord k => (k -> a -> a -> a) -> [(k, a)] -> Map k a
fromListWithKey f kxs =
  case kxs of
    [] -> Tip
    ((k, x) : rest) -> case rest of
                         [] -> k `seq` Bin 1 k x Tip Tip
                         ((k2, x2) : rest2) -> k `seq` ascendingWith f rest2 k2 x2 k 1 (Entry k x End)

ascendingWith :: Ord k => (k -> a -> a -> a) -> [(k, a)] -> k -> a -> k -> Int -> Entries k a -> Map k a
ascendingWith f rest k x kl n es =
  n `seq` case rest of
    [] -> if kl < k then buildAll (n + 1) (Entry k x es)
          else if k < kl then insertWithKey f k x (buildAll n es)
          else buildAll n (combineTop f k x es)
    ((k2, x2) : rest2) -> if kl < k then ascendingWith f rest2 k2 x2 k (n + 1) (Entry k x es)
                          else if k < kl then insertEachWith rest f (insertWithKey f k x (buildAll n es))
                          else ascendingWith f rest2 k2 x2 k n (combineTop f k x es)

-- The new key and the value f makes of the new value and the last one.
combineTop :: (k -> a -> a -> a) -> k -> a -> Entries k a -> Entries k a
combineTop f k x End = End
combineTop f k x (Entry _ y more) = Entry k (f k x y) more

insertEachWith :: Ord k => [(k, a)] -> (k -> a -> a -> a) -> Map k a -> Map k a
insertEachWith [] f m = m
insertEachWith ((k, x) : rest) f m = m `seq` insertEachWith rest f (insertWithKey f k x m)

fromAscList :: Ord k => [(k, a)] -> Map k a
fromAscList kxs = fromList kxs

fromDistinctAscList :: Ord k => [(k, a)] -> Map k a
fromDistinctAscList kxs = fromList kxs

-------------------------------------------------------------------------------
-- Changing one entry

-- The new value goes in as it is: through insertWithKey it would be a call
-- still holding the old value, and a key set again and again would keep
-- every value it had.
insert :: Ord k => k -> a -> Map k a -> Map k a
insert k x Tip = k `seq` Bin 1 k x Tip Tip
insert k x (Bin n kx y l r) =
  case compare k kx of
    LT -> let l' = insert k x l in balanceL kx y l' r (size l') (size r)
    GT -> let r' = insert k x r in balanceR kx y l r' (size l) (size r')
    EQ -> Bin n k x l r

-- The function is given the new value, then the one in the map.
insertWith :: Ord k => (a -> a -> a) -> k -> a -> Map k a -> Map k a
insertWith f k x m = insertWithKey (\_ new old -> f new old) k x m

insertWithKey :: Ord k => (k -> a -> a -> a) -> k -> a -> Map k a -> Map k a
insertWithKey f k x Tip = k `seq` Bin 1 k x Tip Tip
insertWithKey f k x (Bin n kx y l r) =
  case compare k kx of
    LT -> let l' = insertWithKey f k x l in balanceL kx y l' r (size l') (size r)
    GT -> let r' = insertWithKey f k x r in balanceR kx y l r' (size l) (size r')
    EQ -> Bin n k (f k x y) l r

-- As insertWith and insertWithKey, the value stored forced first, in one
-- walk down the tree: Data.Map.Strict counts with these.
insertWith' :: Ord k => (a -> a -> a) -> k -> a -> Map k a -> Map k a
insertWith' f k x m = insertWithKey' (\_ new old -> f new old) k x m

insertWithKey' :: Ord k => (k -> a -> a -> a) -> k -> a -> Map k a -> Map k a
insertWithKey' f k x Tip = x `seq` k `seq` Bin 1 k x Tip Tip
insertWithKey' f k x (Bin n kx y l r) =
  case compare k kx of
    LT -> let l' = insertWithKey' f k x l in balanceL kx y l' r (size l') (size r)
    GT -> let r' = insertWithKey' f k x r in balanceR kx y l r' (size l) (size r')
    EQ -> let v = f k x y in v `seq` Bin n k v l r

delete :: Ord k => k -> Map k a -> Map k a
delete k Tip = Tip
delete k (Bin _ kx x l r) =
  case compare k kx of
    LT -> balance kx x (delete k l) r
    GT -> balance kx x l (delete k r)
    EQ -> glue l r

-- Two balanced subtrees of a removed node joined again, through the
-- nearest entry taken from the larger one.
glue :: Map k a -> Map k a -> Map k a
glue Tip r = r
glue l Tip = l
glue l r =
  if size l > size r
    then (case maxViewWithKey l of
            Just ((km, m), l') -> balance km m l' r
            Nothing -> r)
    else (case minViewWithKey r of
            Just ((km, m), r') -> balance km m l r'
            Nothing -> l)

adjust :: Ord k => (a -> a) -> k -> Map k a -> Map k a
adjust f k m = adjustWithKey (\_ x -> f x) k m

adjustWithKey :: Ord k => (k -> a -> a) -> k -> Map k a -> Map k a
adjustWithKey f k Tip = Tip
adjustWithKey f k (Bin n kx x l r) =
  case compare k kx of
    LT -> let l' = adjustWithKey f k l in l' `seq` Bin n kx x l' r
    GT -> let r' = adjustWithKey f k r in r' `seq` Bin n kx x l r'
    EQ -> Bin n kx (f kx x) l r

update :: Ord k => (a -> Maybe a) -> k -> Map k a -> Map k a
update f k m = alter (\mx -> case mx of
                               Nothing -> Nothing
                               Just x -> f x) k m

-- The function sees Nothing for a missing key; Nothing back removes it.
-- It is given the value found at the key's node, not a lookup in the whole
-- map, so that a new value still to be computed holds the old value only,
-- not every earlier version of the map.
alter :: Ord k => (Maybe a -> Maybe a) -> k -> Map k a -> Map k a
alter f k Tip =
  case f Nothing of
    Nothing -> Tip
    Just x -> k `seq` Bin 1 k x Tip Tip
alter f k (Bin n kx x l r) =
  case compare k kx of
    LT -> balance kx x (alter f k l) r
    GT -> balance kx x l (alter f k r)
    EQ -> case f (Just x) of
            Nothing -> glue l r
            Just y -> Bin n kx y l r

-------------------------------------------------------------------------------
-- Looking up

lookup :: Ord k => k -> Map k a -> Maybe a
lookup k Tip = Nothing
lookup k (Bin _ kx x l r) =
  case compare k kx of
    LT -> lookup k l
    GT -> lookup k r
    EQ -> Just x

(!) :: Ord k => Map k a -> k -> a
m ! k = case lookup k m of
          Just x -> x
          Nothing -> error "Map.!: given key is not an element in the map"

(!?) :: Ord k => Map k a -> k -> Maybe a
m !? k = lookup k m

findWithDefault :: Ord k => a -> k -> Map k a -> a
findWithDefault d k m = case lookup k m of
                          Just x -> x
                          Nothing -> d

member :: Ord k => k -> Map k a -> Bool
member k m = case lookup k m of
               Just _ -> True
               Nothing -> False

notMember :: Ord k => k -> Map k a -> Bool
notMember k m = not (member k m)

lookupMin :: Map k a -> Maybe (k, a)
lookupMin Tip = Nothing
lookupMin (Bin _ k x Tip _) = Just (k, x)
lookupMin (Bin _ _ _ l _) = lookupMin l

lookupMax :: Map k a -> Maybe (k, a)
lookupMax Tip = Nothing
lookupMax (Bin _ k x _ Tip) = Just (k, x)
lookupMax (Bin _ _ _ _ r) = lookupMax r

findMin :: Map k a -> (k, a)
findMin m = case lookupMin m of
              Just kx -> kx
              Nothing -> error "Map.findMin: empty map has no minimal element"

findMax :: Map k a -> (k, a)
findMax m = case lookupMax m of
              Just kx -> kx
              Nothing -> error "Map.findMax: empty map has no maximal element"

minViewWithKey :: Map k a -> Maybe ((k, a), Map k a)
minViewWithKey Tip = Nothing
minViewWithKey (Bin _ k x Tip r) = Just ((k, x), r)
minViewWithKey (Bin _ k x l r) = case minViewWithKey l of
                                   Just (kx, l') -> Just (kx, balance k x l' r)
                                   Nothing -> Nothing

maxViewWithKey :: Map k a -> Maybe ((k, a), Map k a)
maxViewWithKey Tip = Nothing
maxViewWithKey (Bin _ k x l Tip) = Just ((k, x), l)
maxViewWithKey (Bin _ k x l r) = case maxViewWithKey r of
                                   Just (kx, r') -> Just (kx, balance k x l r')
                                   Nothing -> Nothing

minView :: Map k a -> Maybe (a, Map k a)
minView m = case minViewWithKey m of
              Just ((_, x), m') -> Just (x, m')
              Nothing -> Nothing

maxView :: Map k a -> Maybe (a, Map k a)
maxView m = case maxViewWithKey m of
              Just ((_, x), m') -> Just (x, m')
              Nothing -> Nothing

deleteMin :: Map k a -> Map k a
deleteMin m = case minViewWithKey m of
                Just (_, m') -> m'
                Nothing -> Tip

deleteMax :: Map k a -> Map k a
deleteMax m = case maxViewWithKey m of
                Just (_, m') -> m'
                Nothing -> Tip

-- The least entry and the map without it, as a priority queue takes it.
deleteFindMin :: Map k a -> ((k, a), Map k a)
deleteFindMin m = case minViewWithKey m of
                    Just r -> r
                    Nothing -> error "Map.deleteFindMin: can not return the minimal element of an empty map"

deleteFindMax :: Map k a -> ((k, a), Map k a)
deleteFindMax m = case maxViewWithKey m of
                    Just r -> r
                    Nothing -> error "Map.deleteFindMax: can not return the maximal element of an empty map"

-- The entry with the largest key below k, and the like.
lookupLT :: Ord k => k -> Map k a -> Maybe (k, a)
lookupLT k m = nearest (\kx -> kx < k) False m Nothing

lookupLE :: Ord k => k -> Map k a -> Maybe (k, a)
lookupLE k m = nearest (\kx -> kx <= k) False m Nothing

lookupGT :: Ord k => k -> Map k a -> Maybe (k, a)
lookupGT k m = nearest (\kx -> kx > k) True m Nothing

lookupGE :: Ord k => k -> Map k a -> Maybe (k, a)
lookupGE k m = nearest (\kx -> kx >= k) True m Nothing

-- ok holds for the keys on one side of a bound (below it when upward is
-- False): the last node that passed is the answer.
nearest :: (k -> Bool) -> Bool -> Map k a -> Maybe (k, a) -> Maybe (k, a)
nearest ok upward Tip best = best
nearest ok upward (Bin _ kx x l r) best =
  if ok kx
    then nearest ok upward (if upward then l else r) (Just (kx, x))
    else nearest ok upward (if upward then r else l) best

elemAt :: Int -> Map k a -> (k, a)
elemAt i Tip = error "Map.elemAt: index out of range"
elemAt i (Bin _ k x l r) =
  let sl = size l
  in if i < sl then elemAt i l else if i == sl then (k, x) else elemAt (i - sl - 1) r

lookupIndex :: Ord k => k -> Map k a -> Maybe Int
lookupIndex k m = go 0 m
  where
    go _ Tip = Nothing
    go base (Bin _ kx _ l r) = case compare k kx of
                                 LT -> go base l
                                 GT -> go (base + size l + 1) r
                                 EQ -> Just (base + size l)

findIndex :: Ord k => k -> Map k a -> Int
findIndex k m = case lookupIndex k m of
                  Just i -> i
                  Nothing -> error "Map.findIndex: element is not in the map"

-------------------------------------------------------------------------------
-- Lists and folds

toList :: Map k a -> [(k, a)]
toList m = toAscList m

toAscList :: Map k a -> [(k, a)]
toAscList m = foldrWithKey (\k x acc -> (k, x) : acc) [] m

toDescList :: Map k a -> [(k, a)]
toDescList m = foldlWithKey (\acc k x -> (k, x) : acc) [] m

assocs :: Map k a -> [(k, a)]
assocs m = toAscList m

keys :: Map k a -> [k]
keys m = foldrWithKey (\k _ acc -> k : acc) [] m

elems :: Map k a -> [a]
elems m = foldrWithKey (\_ x acc -> x : acc) [] m

foldrWithKey :: (k -> a -> b -> b) -> b -> Map k a -> b
foldrWithKey f z Tip = z
foldrWithKey f z (Bin _ k x l r) = foldrWithKey f (f k x (foldrWithKey f z r)) l

foldlWithKey :: (b -> k -> a -> b) -> b -> Map k a -> b
foldlWithKey f z Tip = z
foldlWithKey f z (Bin _ k x l r) = foldlWithKey f (f (foldlWithKey f z l) k x) r

foldr :: (a -> b -> b) -> b -> Map k a -> b
foldr f z m = foldrWithKey (\_ x acc -> f x acc) z m

foldl :: (b -> a -> b) -> b -> Map k a -> b
foldl f z m = foldlWithKey (\acc _ x -> f acc x) z m

foldr' :: (a -> b -> b) -> b -> Map k a -> b
foldr' f z m = P.foldr (\x acc -> acc `seq` f x acc) z (elems m)

foldl' :: (b -> a -> b) -> b -> Map k a -> b
foldl' f z m = strictFold f z (elems m)
  where
    strictFold g acc [] = acc
    strictFold g acc (y : ys) = let acc' = g acc y in acc' `seq` strictFold g acc' ys

map :: (a -> b) -> Map k a -> Map k b
map f m = mapWithKey (\_ x -> f x) m

mapWithKey :: (k -> a -> b) -> Map k a -> Map k b
mapWithKey f Tip = Tip
mapWithKey f (Bin n k x l r) = Bin n k (f k x) (mapWithKey f l) (mapWithKey f r)

-- Keys that meet keep the value of the greatest of them.
mapKeys :: Ord k2 => (k1 -> k2) -> Map k1 a -> Map k2 a
mapKeys f m = fromList [(f k, x) | (k, x) <- toAscList m]

-- Keys that meet have their values combined, the greater key's first.
mapKeysWith :: Ord k2 => (a -> a -> a) -> (k1 -> k2) -> Map k1 a -> Map k2 a
mapKeysWith c f m = fromListWith c [(f k, x) | (k, x) <- toAscList m]

-- The trees below are built at once from the entries kept, which come in
-- key order: no comparison of keys and no rebalancing.
mapMaybe :: Ord k => (a -> Maybe b) -> Map k a -> Map k b
mapMaybe f m = buildEntries (justEntries f m End)

justEntries :: (a -> Maybe b) -> Map k a -> Entries k b -> Entries k b
justEntries f Tip es = es
justEntries f (Bin _ k x l r) es =
  let es1 = justEntries f l es
  in es1 `seq` (case f x of
                  Just y -> justEntries f r (Entry k y es1)
                  Nothing -> justEntries f r es1)

filter :: Ord k => (a -> Bool) -> Map k a -> Map k a
filter p m = filterWithKey (\_ x -> p x) m

filterWithKey :: Ord k => (k -> a -> Bool) -> Map k a -> Map k a
filterWithKey p m = buildEntries (keepEntries p m End)

partition :: Ord k => (a -> Bool) -> Map k a -> (Map k a, Map k a)
partition p m = partitionWithKey (\_ x -> p x) m

-- One walk sorts the entries into both sides; either side forced makes the
-- walk, calling p once per entry.
partitionWithKey :: Ord k => (k -> a -> Bool) -> Map k a -> (Map k a, Map k a)
partitionWithKey p m =
  let sides = sortEntries p m (Sides End End)
  in (case sides of Sides ys _ -> buildEntries ys, case sides of Sides _ ns -> buildEntries ns)

data Sides k a = Sides (Entries k a) (Entries k a)

sortEntries :: (k -> a -> Bool) -> Map k a -> Sides k a -> Sides k a
sortEntries p Tip sides = sides
sortEntries p (Bin _ k x l r) sides =
  case sortEntries p l sides of
    Sides ys ns -> if p k x then sortEntries p r (Sides (Entry k x ys) ns)
                   else sortEntries p r (Sides ys (Entry k x ns))

-------------------------------------------------------------------------------
-- Combining maps

-- Left-biased: a key in both keeps the first map's value.
-- Without a combining call per common key, which would keep both values:
-- the smaller map's entries go into the larger one, each tree built before
-- the next entry.
-- Maps of like sizes are merged in key order and the tree built at once,
-- in time linear in both.
union :: Ord k => Map k a -> Map k a -> Map k a
union m1 m2 =
  let n1 = size m1
      n2 = size m2
  in if n1 >= n2
       then (if n1 > 8 * n2 then keepEach (toAscList m2) m1 else mergeUnion (ascEntries m1 End) (ascEntries m2 End) 0 End)
       else (if n2 > 8 * n1 then insertEach (toAscList m1) m2 else mergeUnion (ascEntries m1 End) (ascEntries m2 End) 0 End)

-- The entries of a tree before es, least key first.
ascEntries :: Map k a -> Entries k a -> Entries k a
ascEntries Tip es = es
ascEntries (Bin _ k x l r) es = ascEntries l (Entry k x (ascEntries r es))

-- Two runs of entries, least key first, merged onto acc (n entries),
-- the first run's entry kept for a key in both.
mergeUnion :: Ord k => Entries k a -> Entries k a -> Int -> Entries k a -> Map k a
mergeUnion End ys n acc = moveAll ys n acc
mergeUnion xs End n acc = moveAll xs n acc
mergeUnion xs@(Entry k x xs') ys@(Entry ky y ys') n acc =
  n `seq` case compare k ky of
    LT -> mergeUnion xs' ys (n + 1) (Entry k x acc)
    GT -> mergeUnion xs ys' (n + 1) (Entry ky y acc)
    EQ -> mergeUnion xs' ys' (n + 1) (Entry k x acc)

moveAll :: Entries k a -> Int -> Entries k a -> Map k a
moveAll End n acc = buildAll n acc
moveAll (Entry k x rest) n acc = n `seq` moveAll rest (n + 1) (Entry k x acc)

-- The entries of the first run whose keys the second run has (or has
-- not, when present is False), onto acc.
mergeKeep :: Ord k => Bool -> Entries k a -> Entries k b -> Int -> Entries k a -> Map k a
mergeKeep present End ys n acc = buildAll n acc
mergeKeep present xs End n acc = if present then buildAll n acc else moveAll xs n acc
mergeKeep present xs@(Entry k x xs') ys@(Entry ky _ ys') n acc =
  n `seq` case compare k ky of
    LT -> if present then mergeKeep present xs' ys n acc else mergeKeep present xs' ys (n + 1) (Entry k x acc)
    GT -> mergeKeep present xs ys' n acc
    EQ -> if present then mergeKeep present xs' ys' (n + 1) (Entry k x acc) else mergeKeep present xs' ys' n acc

-- Against a second map of like size or smaller, a merge in key order; against
-- a much larger one, a look-up of each key of the first.
keepByKeys :: Ord k => Bool -> Map k a -> Map k b -> Map k a
keepByKeys present m1 m2 =
  if null m1 then Tip
  else if size m2 > 8 * size m1
    then filterWithKey (\k _ -> member k m2 == present) m1
    else mergeKeep present (ascEntries m1 End) (ascEntries m2 End) 0 End

-- Inserts where the key is missing, leaving a present entry as it is.
keepEach :: Ord k => [(k, a)] -> Map k a -> Map k a
keepEach [] m = m
keepEach ((k, x) : rest) m = m `seq` keepEach rest (insertMissing k x m)

insertMissing :: Ord k => k -> a -> Map k a -> Map k a
insertMissing k x Tip = k `seq` Bin 1 k x Tip Tip
insertMissing k x t@(Bin _ kx y l r) =
  case compare k kx of
    LT -> let l' = insertMissing k x l in balanceL kx y l' r (size l') (size r)
    GT -> let r' = insertMissing k x r in balanceR kx y l r' (size l) (size r')
    EQ -> t

unionWith :: Ord k => (a -> a -> a) -> Map k a -> Map k a -> Map k a
unionWith f m1 m2 = unionWithKey (\_ x y -> f x y) m1 m2

unionWithKey :: Ord k => (k -> a -> a -> a) -> Map k a -> Map k a -> Map k a
unionWithKey f m1 m2 =
  if size m1 >= size m2
    then foldlWithKey (\m k y -> insertWithKey (\key new old -> f key old new) k y m) m1 m2
    else foldlWithKey (\m k x -> insertWithKey f k x m) m2 m1

unions :: Ord k => [Map k a] -> Map k a
unions ms = unionAll ms Tip

unionAll :: Ord k => [Map k a] -> Map k a -> Map k a
unionAll [] m = m
unionAll (x : rest) m = m `seq` unionAll rest (union m x)

unionsWith :: Ord k => (a -> a -> a) -> [Map k a] -> Map k a
unionsWith f ms = unionEach ms (\_ x y -> f x y) Tip

-- Each union is built before the next map joins it, the list first in the
-- loop (see fromList).
unionEach :: Ord k => [Map k a] -> (k -> a -> a -> a) -> Map k a -> Map k a
unionEach [] f m = m
unionEach (x : rest) f m = m `seq` unionEach rest f (unionWithKey f m x)

intersection :: Ord k => Map k a -> Map k b -> Map k a
intersection m1 m2 = keepByKeys True m1 m2

intersectionWith :: Ord k => (a -> b -> c) -> Map k a -> Map k b -> Map k c
intersectionWith f m1 m2 = buildEntries (withEntries f m1 m2 End)

withEntries :: Ord k => (a -> b -> c) -> Map k a -> Map k b -> Entries k c -> Entries k c
withEntries f Tip m2 es = es
withEntries f (Bin _ k x l r) m2 es =
  let es1 = withEntries f l m2 es
  in es1 `seq` (case lookup k m2 of
                  Just y -> withEntries f r m2 (Entry k (f x y) es1)
                  Nothing -> withEntries f r m2 es1)

difference :: Ord k => Map k a -> Map k b -> Map k a
difference m1 m2 = keepByKeys False m1 m2

(\\) :: Ord k => Map k a -> Map k b -> Map k a
m1 \\ m2 = difference m1 m2

split :: Ord k => k -> Map k a -> (Map k a, Map k a)
split k m = (filterWithKey (\kx _ -> kx < k) m, filterWithKey (\kx _ -> kx > k) m)

splitLookup :: Ord k => k -> Map k a -> (Map k a, Maybe a, Map k a)
splitLookup k m = case split k m of
                    (l, r) -> (l, lookup k m, r)

isSubmapOf :: (Ord k, Eq a) => Map k a -> Map k a -> Bool
isSubmapOf m1 m2 = all (\(k, x) -> lookup k m2 == Just x) (toAscList m1)

-------------------------------------------------------------------------------
-- Instances.  The lists are compared and shown by functions of their own:
-- an instance method that builds the instance for a list of pairs from the
-- ones for the keys and values is not compiled yet.

instance (Eq k, Eq a) => Eq (Map k a) where
  m1 == m2 = size m1 == size m2 && sameEntries (toAscList m1) (toAscList m2)

instance (Ord k, Ord a) => Ord (Map k a) where
  compare m1 m2 = compareEntries (toAscList m1) (toAscList m2)

instance (Show k, Show a) => Show (Map k a) where
  showsPrec d m = showParen (d > 10) (showString "fromList " . showsEntries (toAscList m))

-- Reads what show writes: fromList and the list of entries.
instance (Ord k, Read k, Read a) => Read (Map k a) where
  readsPrec d = readParen (d > 10) (\r -> [(fromList xs, t) | ("fromList", s) <- lex r, (xs, t) <- readsEntries s])

instance Functor (Map k) where
  fmap f m = map f m

instance Ord k => Semigroup (Map k a) where
  m1 <> m2 = union m1 m2

instance Ord k => Monoid (Map k a) where
  mempty = Tip

sameEntries :: (Eq k, Eq a) => [(k, a)] -> [(k, a)] -> Bool
sameEntries xs ys = xs == ys

compareEntries :: (Ord k, Ord a) => [(k, a)] -> [(k, a)] -> Ordering
compareEntries xs ys = compare xs ys

showsEntries :: (Show k, Show a) => [(k, a)] -> ShowS
showsEntries xs = shows xs

readsEntries :: (Read k, Read a) => ReadS [(k, a)]
readsEntries s = reads s
