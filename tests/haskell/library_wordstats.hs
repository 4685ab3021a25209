module Main where

import qualified Data.Map as Map
import Data.Char (toLower, isAlpha, isSpace, isUpper, isDigit, isPunctuation)
import Data.List (sortBy, group, sort, nub, isPrefixOf, isSuffixOf, isInfixOf, stripPrefix, partition, tails, inits, intercalate)
import Data.Ord (comparing, Down(..))
import Data.Maybe (mapMaybe)
import Text.Printf (printf)
import System.IO

-- Statistics of a text read from standard input: lines, words, the most
-- frequent words (ties in alphabetical order), letters, the longest
-- lines, and a few searches, all over the lazy text getContents gives.

normalize :: String -> String
normalize = map toLower . filter isAlpha

main :: IO ()
main = do
  hSetBuffering stdout NoBuffering
  title <- getLine
  putStrLn ("title: " ++ show title)
  text <- getContents
  let ls = lines text
      ws = words text
      freq = Map.fromListWith (+) [(w, 1 :: Int) | w <- map normalize ws, not (null w)]
      top = take 5 (sortBy (comparing (\(w, n) -> (Down n, w))) (Map.toList freq))
  printf "%d lines, %d words, %d characters, %d blank lines\n" (length ls) (length ws) (length text)
    (length (filter (all isSpace) ls))
  mapM_ (\(w, n) -> printf "%-8s %3d %s\n" w n (replicate n '*')) top
  let letters = Map.fromListWith (+) [(toLower c, 1 :: Int) | c <- text, isAlpha c]
  putStrLn (unwords [c : show n | (c, n) <- Map.toList letters, n >= 5])
  let longest = take 3 (sortBy (comparing (Down . length)) ls)
  mapM_ (\l -> printf "%3d |%s|\n" (length l) l) longest
  print (map length (group (sort (map length ws))))
  print [(i, l) | (i, l) <- zip [1 :: Int ..] ls, "the" `isPrefixOf` map toLower l || "." `isSuffixOf` l]
  print (filter ("ing" `isInfixOf`) (nub (map normalize ws)))
  print (mapMaybe (stripPrefix "un") (map normalize ws))
  let (caps, rest) = partition (\w -> not (null w) && isUpper (head w)) ws
  print (length caps, length rest, take 4 caps)
  print (sum [read w :: Int | w <- ws, all isDigit w], [w | w <- ws, any isPunctuation w])
  print (lines "a\n\nb", lines "one\n", lines "\n\n", words "\tx  y\n", unlines ["p", "", "q"], unwords ["", "r", ""])
  print (take 3 (tails "abc"), inits "ab", intercalate ", " (take 3 (map fst top)))
  hPutStrLn stderr "done"
