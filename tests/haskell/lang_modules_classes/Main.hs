-- Classes, records and instances across modules: a class with a
-- superclass and defaults in one module, instances for its types in
-- another, record fields used, updated and selected qualified from a
-- third, a type synonym and an operator with its fixity used qualified.
module Main where

import qualified Types as T
import Types (Shape(..), Named(..), (<+>))
import Extra (scaleAll)
import qualified Extra

main :: IO ()
main = do
  let shapes = [Circle 1, Rect { width = 2, height = 3 }]
  print (scaleAll 2 shapes)
  print (map label shapes, map label [minBound .. maxBound :: T.Colour])
  print (Circle 1 <+> Rect 2 3, Circle 0 T.<+> Rect 1 1)
  print (label (T.mkBox T.Green), label (T.Box (Circle 5)), T.unbox (T.mkBox 'x'))
  print ((T.mkBox [1, 2]) { T.unbox = [3] }, radius (head shapes), (T.width (shapes !! 1) :: T.Size))
  print (map (Circle 2 <+>) shapes, map (T.<+> Circle 1) shapes)
