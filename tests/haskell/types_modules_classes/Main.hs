-- Classes across modules: a class with a superclass and defaults exported
-- with only some of its methods, an instance in a second module for a type
-- whose constructor is hidden, instances in Main, and methods used both
-- unqualified and through a qualified import.
module Main where

import Geometry.Shape
import Geometry.Rect
import qualified Geometry.Shape as S

newtype Circle = Circle Int deriving Show

instance Shape Circle where
  area (Circle r) = 3 * r * r

instance Scalable Circle where
  scale k (Circle r) = Circle (k * r)

data AnyShape = AR Rect | AC Circle

instance Shape AnyShape where
  area (AR r) = area r
  area (AC c) = S.area c
  name (AR r) = name r
  name (AC c) = S.name c

main :: IO ()
main = do
  let r = rect 2 3
  putStrLn (describe r)
  putStrLn (describe (Circle 2))
  print (total [r, scale 2 r], total [Circle 1, Circle 2])
  print (map describe [AR r, AC (Circle 1)])
  print (width (scale 3 r), S.corners r, corners (Circle 5))
  print (scale 2 (Circle 3), r)
