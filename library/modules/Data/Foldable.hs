module Data.Foldable
  ( -- defined here, over lists
    for_, traverse_, sequenceA_, toList, foldl', foldr', asum,
    -- from the Prelude, Data.Monoid and Control.Monad
    foldr, foldl, foldr1, foldl1, foldMap, mapM_, forM_, sequence_, msum, concat, concatMap,
    and, or, any, all, sum, product, maximum, minimum, elem, notElem, length, null
  ) where

import Data.List (foldl')
import Data.Monoid (foldMap)
import Control.Monad (forM_, msum, MonadPlus(..))

-- There is no Foldable class: these are the list versions, which is what
-- most programs fold.

for_ :: Monad m => [a] -> (a -> m b) -> m ()
for_ xs f = mapM_ f xs

traverse_ :: Monad m => (a -> m b) -> [a] -> m ()
traverse_ f xs = mapM_ f xs

sequenceA_ :: Monad m => [m a] -> m ()
sequenceA_ ms = sequence_ ms

toList :: [a] -> [a]
toList xs = xs

foldr' :: (a -> b -> b) -> b -> [a] -> b
foldr' f z xs = foldl' (\acc x -> f x acc) z (reverse xs)

asum :: MonadPlus m => [m a] -> m a
asum ms = msum ms
