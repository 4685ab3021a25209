-- String processing: words and lines in both directions, case mapping and
-- character classes from Data.Char, show of strings with escapes, a Caesar
-- cipher, palindromes, run-length encoding and a word count table.
module Main where

import Data.Char (toUpper, toLower, isDigit, isAlpha, isSpace, isUpper, ord, chr, digitToInt, intToDigit)
import Data.List (sort, group, sortBy, intercalate, isPrefixOf)

caesar :: Int -> String -> String
caesar n = map shift
  where
    shift c
      | isUpper c = rotate 'A' c
      | isAlpha c = rotate 'a' c
      | otherwise = c
    rotate base c = chr (ord base + (ord c - ord base + n) `mod` 26)

isPalindrome :: String -> Bool
isPalindrome s = cleaned == reverse cleaned
  where cleaned = map toLower (filter isAlpha s)

rle :: String -> String
rle s = concatMap (\g -> show (length g) ++ [head g]) (group s)

capitalise :: String -> String
capitalise [] = []
capitalise (c : cs) = toUpper c : map toLower cs

wordFreq :: String -> [(String, Int)]
wordFreq text = map (\ws -> (head ws, length ws)) (group (sort (words (map toLower text))))

digitsSum :: String -> Int
digitsSum s = sum (map digitToInt (filter isDigit s))

main :: IO ()
main = do
  let text = "the quick brown fox\njumps over\n\nthe lazy dog "
  print (words text)
  print (lines text)
  putStr (unlines (map reverse (lines text)))
  putStrLn (unwords (map capitalise (words text)))
  putStrLn (caesar 3 "Hello, World! xyz")
  putStrLn (caesar (-3) (caesar 3 "Round Trip"))
  print (map isPalindrome ["A man, a plan, a canal: Panama", "brontel"])
  putStrLn (rle "aaabccddddde")
  print (wordFreq "b a B c a A")
  print (digitsSum "a1b22c333", map intToDigit [0, 9, 10, 15])
  print (show "tab\there \"quoted\" back\\slash", "new\nline")
  print ['\t', '\'', '"', '\\', '\0', '\DEL', '\200']
  print "\SOH\SO\&H\200\&5"
  putStrLn (intercalate ", " (sortBy (\a b -> compare (length a) (length b)) ["ccc", "a", "bb"]))
  print (filter ("th" `isPrefixOf`) (words text), dropWhile isSpace "   x  ", map toUpper "mixed Case 123")
  print (concat ["ab", "", "cd"], "abc" ++ "def", replicate 3 'z', zip "ab" "xyz")
  print (lookup 'b' (zip "abc" [1 :: Int ..]), elem 'q' "quick", 'a' < 'b', "abc" < "abd", "ab" < "abc")
