-- Instances for another module's type, and a module that passes its
-- imports on: what Geometry exports is Shapes' export too.
module Shapes (module Geometry, Pretty(..), describeAll, biggest) where

import Geometry
import Text.Pretty

instance Pretty Shape where
  pretty (Circle r) = "circle/" ++ show r
  pretty (Square s) = "square/" ++ show s

describeAll :: [Shape] -> String
describeAll ss = prettyAll ss <+> "total" <+> show (sum (map area ss))

biggest :: [Shape] -> Maybe Shape
biggest [] = Nothing
biggest ss = Just (foldr1 (\a b -> if area a >= area b then a else b) ss)
