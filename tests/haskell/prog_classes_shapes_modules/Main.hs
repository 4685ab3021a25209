module Main (main) where

import Data.Shape.Types
import qualified Util.Table as T
import Util.Table (Table)
import qualified Data.Map as M
import qualified Data.Char as C

shapes :: [Shape]
shapes = [mkSquare 3, Box (Vec 1 1) (Vec 4 5), Group [mkSquare 1, mkSquare 2], Square (Vec 2 2) 0]

byArea :: Table Int [String]
byArea = foldr add T.empty shapes
  where add s t = T.insert (area s) (kind s : maybe [] id (T.lookup (area s) t)) t
        kind (Square _ _) = "square"
        kind (Box {}) = "box"
        kind (Group _) = "group"

wordFreq :: String -> M.Map String Int
wordFreq = foldr (\w -> M.insertWith (+) w 1) M.empty . words . map C.toLower . filter (\c -> C.isAlpha c || C.isSpace c)

main :: IO ()
main = do
  mapM_ (putStrLn . describe) shapes
  print (scale 2 shapes)
  print (scale 3 origin, low (Box origin (Vec 1 1)))
  print byArea
  mapM_ putStrLn (T.render byArea)
  print (T.size byArea, T.lookup 9 byArea, T.lookup 8 byArea)
  print (Just (T.fromList [(2 :: Int, 'b'), (1, 'a'), (2, 'c')]))
  print (M.toList (wordFreq "The cat; the hat. A cat, THE end"))
  print (M.findWithDefault 0 "dog" (wordFreq "cat"))
