module Data.Traversable
  ( -- defined here, over lists
    traverse, for, sequenceA, mapAccumL, mapAccumR,
    -- from the Prelude and Control.Monad
    mapM, forM, sequence
  ) where

import Data.List (mapAccumL, mapAccumR)
import Control.Monad (forM)

-- There is no Traversable class: these are the list versions, in any monad.

traverse :: Monad m => (a -> m b) -> [a] -> m [b]
traverse f xs = mapM f xs

for :: Monad m => [a] -> (a -> m b) -> m [b]
for xs f = mapM f xs

sequenceA :: Monad m => [m a] -> m [a]
sequenceA ms = sequence ms
