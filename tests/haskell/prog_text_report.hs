module Main where

import Text.Printf (printf)
import Data.List (sortBy, groupBy, foldl')
import Data.Char (toUpper, isSpace)

-- Sales report: reads CSV-ish lines from standard input, prints
-- aligned tables with printf and by hand.

data Sale = Sale { region :: String, item :: String, qty :: Int, price :: Int }
  deriving (Show, Eq)

splitOn :: Char -> String -> [String]
splitOn d s = case break (== d) s of
  (a, []) -> [a]
  (a, _ : rest) -> a : splitOn d rest

trim :: String -> String
trim = reverse . dropWhile isSpace . reverse . dropWhile isSpace

parseSale :: String -> Either String Sale
parseSale l = case map trim (splitOn ',' l) of
  [r, i, q, p] -> case (reads q, reads p) of
     ([(qn, "")], [(pn, "")]) -> Right (Sale r i qn pn)
     _ -> Left ("bad numbers in: " ++ l)
  fields -> Left ("expected 4 fields, got " ++ show (length fields) ++ ": " ++ show l)

total :: Sale -> Int
total s = qty s * price s

main :: IO ()
main = do
  input <- getContents
  let parsed = map parseSale (filter (not . all isSpace) (lines input))
      sales = [ s | Right s <- parsed ]
      errs = [ e | Left e <- parsed ]
  mapM_ (printf "skipped: %s\n") errs
  printf "%-8s|%-10s|%5s|%7s|%9s\n" "region" "item" "qty" "price" "total"
  putStrLn (replicate 43 '-')
  mapM_ (\s -> printf "%-8s|%-10s|%5d|%7d|%9d\n" (region s) (item s) (qty s) (price s) (total s)) sales
  let byRegion = groupBy (\a b -> region a == region b) (sortBy (\a b -> compare (region a) (region b)) sales)
  putStrLn ""
  mapM_ (\g -> printf "%s: %d sales, %d units, total %d\n" (map toUpper (region (head g))) (length g) (sum (map qty g)) (sum (map total g))) byRegion
  let grand = foldl' (+) 0 (map total sales)
  printf "grand total: %08d (%x hex, %o oct)\n" grand grand grand
  printf "[%5s] [%-5s] [%.2s] [%c] [%%]\n" "ab" "ab" "abcdef" 'z'
  printf "[%+d] [%+d] [% d] [%5d] [%-5d] [%05d]\n" (5 :: Int) (-5 :: Int) (7 :: Int) (-42 :: Int) (-42 :: Int) (-42 :: Int)
  let line' = printf "%d-%s" (3 :: Int) "x" :: String
  putStrLn (line' ++ "!")
  printf "%3d%%\n" (50 :: Int)
  printf "%s has %d items\n" (show [1, 2, 3 :: Int]) (length [1, 2, 3 :: Int])
