module Data.Map.Strict
  ( module Data.Map,
    singleton, insert, insertWith, insertWithKey, fromList, fromListWith, fromListWithKey,
    adjust, adjustWithKey, alter, map, mapWithKey, unionWith, unionsWith, intersectionWith,
    fromAscList, fromDistinctAscList
  ) where

import Prelude hiding (lookup, map, filter, foldr, foldl, null)
import qualified Prelude as P
import Data.Map hiding (singleton, insert, insertWith, insertWithKey, fromList, fromListWith, fromListWithKey,
                        adjust, adjustWithKey, alter, map, mapWithKey, unionWith, unionsWith, intersectionWith,
                        fromAscList, fromDistinctAscList)
import qualified Data.Map as L

-- The same maps, with each value forced before it is stored, so that a
-- count kept with insertWith (+) stays a number instead of a chain of
-- additions.

singleton :: k -> a -> Map k a
singleton k x = x `seq` L.singleton k x

insert :: Ord k => k -> a -> Map k a -> Map k a
insert k x m = x `seq` L.insert k x m

insertWith :: Ord k => (a -> a -> a) -> k -> a -> Map k a -> Map k a
insertWith f k x m = insertWithKey (\_ new old -> f new old) k x m

insertWithKey :: Ord k => (k -> a -> a -> a) -> k -> a -> Map k a -> Map k a
insertWithKey f k x m = L.insertWithKey' f k x m

-- As in Data.Map, which builds a run of ascending keys at once: each key
-- is given as a call that forces its value first, so that every value is
-- forced where an insertion would force it, just before its key.
fromList :: Ord k => [(k, a)] -> Map k a
fromList kxs = L.fromList (valuesFirst kxs)

valuesFirst :: [(k, a)] -> [(k, a)]
valuesFirst [] = []
valuesFirst ((k, x) : rest) = (x `seq` k, x) : valuesFirst rest

fromListWith :: Ord k => (a -> a -> a) -> [(k, a)] -> Map k a
fromListWith f kxs = insertEachWith kxs (\_ new old -> f new old) L.empty

fromListWithKey :: Ord k => (k -> a -> a -> a) -> [(k, a)] -> Map k a
fromListWithKey f kxs = insertEachWith kxs f L.empty

insertEachWith :: Ord k => [(k, a)] -> (k -> a -> a -> a) -> Map k a -> Map k a
insertEachWith [] f m = m
insertEachWith ((k, x) : rest) f m = m `seq` insertEachWith rest f (insertWithKey f k x m)

adjust :: Ord k => (a -> a) -> k -> Map k a -> Map k a
adjust f k m = adjustWithKey (\_ x -> f x) k m

adjustWithKey :: Ord k => (k -> a -> a) -> k -> Map k a -> Map k a
adjustWithKey f k m =
  case L.lookup k m of
    Nothing -> m
    Just x -> let y = f k x in y `seq` L.insert k y m

alter :: Ord k => (Maybe a -> Maybe a) -> k -> Map k a -> Map k a
alter f k m =
  case f (L.lookup k m) of
    Nothing -> L.delete k m
    Just x -> x `seq` L.insert k x m

map :: (a -> b) -> Map k a -> Map k b
map f m = mapWithKey (\_ x -> f x) m

mapWithKey :: (k -> a -> b) -> Map k a -> Map k b
mapWithKey f m = forceValues (L.mapWithKey f m)

unionWith :: Ord k => (a -> a -> a) -> Map k a -> Map k a -> Map k a
unionWith f m1 m2 = forceValues (L.unionWith f m1 m2)

-- Each union is built, its values forced, before the next map joins it.
unionsWith :: Ord k => (a -> a -> a) -> [Map k a] -> Map k a
unionsWith f ms = unionEach ms f L.empty

unionEach :: Ord k => [Map k a] -> (a -> a -> a) -> Map k a -> Map k a
unionEach [] f m = m
unionEach (x : rest) f m = m `seq` unionEach rest f (unionWith f m x)

intersectionWith :: Ord k => (a -> b -> c) -> Map k a -> Map k b -> Map k c
intersectionWith f m1 m2 = forceValues (L.intersectionWith f m1 m2)

fromAscList :: Ord k => [(k, a)] -> Map k a
fromAscList kxs = fromList kxs

fromDistinctAscList :: Ord k => [(k, a)] -> Map k a
fromDistinctAscList kxs = fromList kxs

forceValues :: Map k a -> Map k a
forceValues m = L.foldr seq () m `seq` m
