-- One alias for two modules, exported whole as "module T".
module Toolkit (module T, shout) where

import Data.Char as T (toUpper, isSpace)
import Data.List as T (sortBy, nub)

shout :: String -> String
shout = map toUpper . filter (not . isSpace)
