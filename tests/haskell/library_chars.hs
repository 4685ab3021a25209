module Main where

import Data.Char
import Data.List (group, sortBy)
import Data.Ord (comparing)
import qualified Data.Map as Map

-- Character classes over the whole of Latin-1, printed as runs of codes,
-- and a tally of a mixed text by class: the kind of table a tokenizer or
-- a text statistics tool relies on.

runs :: [Int] -> [(Int, Int)]
runs [] = []
runs (x : xs) = go x x xs
  where
    go a b (y : ys) | y == b + 1 = go a y ys
    go a b rest = (a, b) : runs rest

showRuns :: [(Int, Int)] -> String
showRuns = unwords . map (\(a, b) -> if a == b then show a else show a ++ "-" ++ show b)

classes :: [(String, Char -> Bool)]
classes =
  [ ("isSpace", isSpace), ("isAlpha", isAlpha), ("isUpper", isUpper), ("isLower", isLower)
  , ("isAlphaNum", isAlphaNum), ("isDigit", isDigit), ("isHexDigit", isHexDigit), ("isOctDigit", isOctDigit)
  , ("isControl", isControl), ("isPrint", isPrint), ("isPunctuation", isPunctuation), ("isSymbol", isSymbol)
  , ("isSeparator", isSeparator), ("isNumber", isNumber), ("isLetter", isLetter), ("isAscii", isAscii) ]

classify :: Char -> String
classify c
  | isSpace c = "space"
  | isUpper c = "upper"
  | isLower c = "lower"
  | isAlpha c = "other letter"
  | isDigit c = "digit"
  | isNumber c = "other number"
  | isPunctuation c = "punctuation"
  | isSymbol c = "symbol"
  | isControl c = "control"
  | otherwise = "other"

main :: IO ()
main = do
  mapM_ (\(n, p) -> putStrLn (n ++ ": " ++ showRuns (runs [ord c | c <- ['\0' .. '\255'], p c]))) classes
  putStrLn ("toUpper: " ++ showRuns (runs [ord c | c <- ['\0' .. '\255'], toUpper c /= c, toUpper c <= '\255']))
  putStrLn ("toLower: " ++ showRuns (runs [ord c | c <- ['\0' .. '\255'], toLower c /= c]))
  print [(c, toUpper c, toLower c) | c <- "a\170\186\223\224\254\192\215\247Z"]
  let text = "Caf\233 \170 10\181m \189 + \178 = x\t\173!\n\DEL\160\191Qu\233?"
      tally = Map.fromListWith (+) [(classify c, 1 :: Int) | c <- text]
  mapM_ (\(k, n) -> putStrLn (k ++ " " ++ show n)) (sortBy (comparing (negate . snd)) (Map.toList tally))
  print (words text, filter isAlphaNum text, map digitToInt (filter isHexDigit "fF09xyzA"))
  print (map generalLike "a\181\170\178\173 ")
  print (lex "x\181y' rest", lex "\170bc", lex "\178x")
  where
    generalLike c = (isAlpha c, isAlphaNum c, isPrint c, isControl c)
