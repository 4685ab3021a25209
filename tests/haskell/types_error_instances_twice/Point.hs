module Point where

data Point = Point Int Int
