module Util.Table (Table, empty, insert, lookup, toList, fromList, size, render) where

import Prelude hiding (lookup)
import qualified Data.List as L

newtype Table k v = Table [(k, v)]

instance (Show k, Show v) => Show (Table k v) where
  showsPrec d (Table kvs) = showParen (d > 10) (showString "fromList " . shows kvs)

empty :: Table k v
empty = Table []

insert :: Ord k => k -> v -> Table k v -> Table k v
insert k v (Table kvs) = Table (L.insertBy cmp (k, v) (filter ((/= k) . fst) kvs))
  where cmp a b = compare (fst a) (fst b)

lookup :: Ord k => k -> Table k v -> Maybe v
lookup k (Table kvs) = L.lookup k kvs

toList :: Table k v -> [(k, v)]
toList (Table kvs) = kvs

fromList :: Ord k => [(k, v)] -> Table k v
fromList = foldr (uncurry insert) empty

size :: Table k v -> Int
size (Table kvs) = length kvs

render :: (Show k, Show v) => Table k v -> [String]
render t = map line (toList t)
  where
    line (k, v) = pad 8 (show k) ++ "| " ++ show v
    pad n s = s ++ replicate (n - length s) ' '
