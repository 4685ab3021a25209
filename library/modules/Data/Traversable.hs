module Data.Traversable
  ( -- defined here, over lists
    for,
    -- from the Prelude, Data.List and Control.Monad
    traverse, sequenceA, mapAccumL, mapAccumR, mapM, forM, sequence
  ) where

import Data.List (mapAccumL, mapAccumR)
import Control.Monad (forM)

-- There is no Traversable class: these are the list versions, in any monad.

for :: Monad m => [a] -> (a -> m b) -> m [b]
for xs f = mapM f xs
