-- A class Pretty whose first method is name.
module Shapes (Pretty(..), describeShape) where

class Pretty a where
  name :: a -> String
  detail :: a -> Int
  detail _ = 0

instance Pretty Bool where
  name b = "shape " ++ show b

describeShape :: Bool -> String
describeShape b = name b ++ "/" ++ show (detail b)
