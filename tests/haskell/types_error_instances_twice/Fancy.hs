module Fancy (fancy) where

import Point

instance Show Point where
  show (Point x y) = "<" ++ show x ++ "," ++ show y ++ ">"

fancy :: Point -> String
fancy = show
