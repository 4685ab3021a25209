module Shapes (Shape(..), area, module Data.Queue) where
import Data.Queue

data Shape = Circle Int | Rect Int Int deriving (Show, Eq)

area :: Shape -> Int
area (Circle r) = 3 * r * r
area (Rect w h) = w * h
