module Main where

import qualified Data.Map as M
import Data.Char (toLower, isAlpha)
import Data.List (sortBy)

-- A concordance: for each word, the numbers of the lines it is on.

type Index = M.Map String [Int]

indexLine :: Index -> (Int, String) -> Index
indexLine idx (n, l) = foldl add idx (words (map clean l))
  where
    clean c = if isAlpha c then toLower c else ' '
    add m w = M.insertWith merge w [n] m
    merge [k] ks@(k' : _) | k == k' = ks
    merge new old = new ++ old

render :: (String, [Int]) -> String
render (w, ns) = w ++ replicate (12 - length w) ' ' ++ joinWith ", " (map show (reverse ns))

joinWith :: String -> [String] -> String
joinWith _ [] = ""
joinWith _ [x] = x
joinWith sep (x : xs) = x ++ sep ++ joinWith sep xs

main :: IO ()
main = do
  s <- getContents
  let idx = foldl indexLine M.empty (zip [1 ..] (lines s))
  putStrLn (show (M.size idx) ++ " words")
  mapM_ (putStrLn . render) (M.toList idx)
  let top = take 5 (sortBy (\(_, a) (_, b) -> compare (length b) (length a)) (M.toList idx))
  print [ (w, length ns) | (w, ns) <- top ]
