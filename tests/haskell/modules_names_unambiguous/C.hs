-- A's shared passed on: the same entity as A's.
module C (shared, fromC) where

import A

fromC :: Int
fromC = 3
