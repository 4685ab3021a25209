module Geo.Class (Measured(..), Named(name), Both, summary) where

class Measured a where
  measure :: a -> Int
  double :: a -> Int
  double x = 2 * measure x

class Named a where
  name :: a -> String
  secret :: a -> String
  secret _ = "hidden"

class (Measured a, Named a) => Both a

summary :: (Measured a, Named a) => a -> String
summary x = name x ++ "=" ++ show (measure x) ++ "/" ++ show (double x) ++ "/" ++ secret x
