-- A program of several modules: qualified imports with aliases, import
-- lists with constructors, hiding, a re-exporting module, an operator and
-- its fixity from another module, a class and its instances spread over
-- three modules, and a name of Main's own beside a hidden imported one.
module Main where

import qualified Geometry as G
import Geometry (Shape(..), area)
import Data.Queue hiding (fromList, size)
import qualified Data.Queue as Q (fromList, size)
import Util
import Shapes (describeAll, biggest, perimeter)
import Text.Pretty (Pretty(pretty), render, (<+>))

size :: [a] -> Int
size xs = 10 * length xs

main :: IO ()
main = do
  print (map area [Circle 2, Square 3])
  print (G.perimeter (G.Square 5), perimeter (Circle 1), G.origin)
  let q = push 4 (Q.fromList [1, 2, 3])
  print (toList q, Q.size q, size (toList q))
  print (pop q, fmap fst (pop (push 'z' empty)))
  print (3 |> 4 |> [5], twice (+ 1) 5)
  print (G.scale 2 (Circle 1))
  putStrLn (describeAll [Circle 1, Square 2])
  print (biggest [Square 2, Circle 2, Square 3], biggest [])
  putStrLn (render [1, 2, 3 :: Int] <+> pretty (Square 4) <+> render (7 :: Int))
  putStrLn ("a" <+> "b" ++ "c" <+> "d")
