module Text.Table (table, Align(..)) where

import qualified Data.List as List (transpose, intercalate)
import Prelude hiding (lines)

data Align = L | R

table :: [Align] -> [[String]] -> String
table aligns rows = List.intercalate "\n" lines
  where
    widths = map (maximum . map length) (List.transpose rows)
    lines = [ List.intercalate " | " (zipWith3 cell aligns widths row) | row <- rows ]
    cell L w s = s ++ replicate (w - length s) ' '
    cell R w s = replicate (w - length s) ' ' ++ s
