-- X's T stays inside: only a string made of it is exported.
module B (fromB) where

import qualified X

fromB :: String
fromB = show X.x
