module Main (main) where

import qualified Geo.Shapes as S
import Geo.Shapes (Shape, Measured(..), Named(..))
import qualified Text.Pretty as P
import Text.Pretty (Pretty(pp), (<+>))
import qualified Data.List as List (sortBy, groupBy)

data Item = Item String Int

instance Measured Item where
  measure (Item _ n) = n

instance Named Item where
  name (Item s _) = s

instance Pretty Item where
  pp (Item s n) = P.text s <+> P.text ":" <+> pp n

instance Pretty Shape where
  pp s = P.text (name s) <+> pp (measure s)

byMeasure :: Measured a => [a] -> [a]
byMeasure = List.sortBy (\a b -> compare (measure a) (measure b))

main :: IO ()
main = do
  let shapes = [S.circle 2, S.square 3, S.scaleBy 2 (S.square 1)]
  mapM_ (putStrLn . S.summary) shapes
  putStrLn (S.summary (Item "box" 7))
  print (map double shapes, S.double (Item "x" 4))
  print (byMeasure shapes)
  print (Just (S.circle 1))
  putStr (P.render (pp [Item "a" 1, Item "b" 2]))
  putStr (P.render (pp [Left (3 :: Int), Right [True, False]] ))
  putStr (P.render (P.vcat (map pp (byMeasure shapes))))
  print (map (map name) (List.groupBy (\a b -> measure a == measure b) (byMeasure (shapes ++ [S.square 4]))))
