module Plain (plain) where

import Point

instance Show Point where
  show (Point x y) = show x ++ " " ++ show y

plain :: Point -> String
plain = show
