-- String work on a generated text of about 20,000 characters: sentences
-- made from a word list, capitalised, filled and justified to a width,
-- enciphered and deciphered, letters counted, words replaced, runs encoded.
module Main where

import Data.Char (isAlpha, isUpper, toLower, toUpper, ord, chr, isSpace)
import Data.List (sortBy, group, sort, isPrefixOf, foldl')

vocabulary :: [String]
vocabulary =
  words "the quick brown fox jumps over lazy dog while seven wizards quietly box \
        \jugs of liquor and a pack of my box with five dozen jugs sphinx black \
        \quartz judge vow level radar noon kayak stats refer"

-- A pseudo-random stream of numbers below 2^20.
randoms :: Int -> [Int]
randoms seed = tail (iterate (\x -> (x * 1021 + 7919) `mod` 1048576) seed)

-- Sentences of 4 to 12 words, each ended by a full stop.
sentences :: [Int] -> [String]
sentences rs = unwords ws : sentences rest'
  where
    (n : rest) = rs
    len = 4 + n `mod` 9
    (picks, rest') = splitAt len rest
    ws = [vocabulary !! (r `div` 16 `mod` length vocabulary) | r <- picks]

capitalise :: String -> String
capitalise (c : cs) = toUpper c : cs
capitalise [] = []

text :: String
text = concatMap (\s -> capitalise s ++ ". ") (take 480 (sentences (randoms 42)))

-- Greedy filling to a width, then justified by widening the first gaps.
fill :: Int -> [String] -> [[String]]
fill _ [] = []
fill width (w : ws) = go (length w) [w] ws
  where
    go _ line [] = [reverse line]
    go n line (x : xs)
      | n + 1 + length x <= width = go (n + 1 + length x) (x : line) xs
      | otherwise = reverse line : fill width (x : xs)

justify :: Int -> [String] -> String
justify _ [w] = w
justify width ws = concat (zipWith (++) ws (gaps ++ [""]))
  where
    holes = length ws - 1
    spaces = width - sum (map length ws)
    (q, r) = spaces `divMod` holes
    gaps = [replicate (q + (if i < r then 1 else 0)) ' ' | i <- [0 .. holes - 1]]

rot :: Int -> Char -> Char
rot k c
  | isAlpha c && isUpper c = shift 'A'
  | isAlpha c = shift 'a'
  | otherwise = c
  where
    shift base = chr (ord base + (ord c - ord base + k) `mod` 26)

letterCounts :: String -> [(Char, Int)]
letterCounts s = map (\g -> (head g, length g)) (group (sort (map toLower (filter isAlpha s))))

-- Every occurrence of a word replaced, on the whole text.
replace :: String -> String -> String -> String
replace old new = go
  where
    go [] = []
    go s@(c : cs)
      | old `isPrefixOf` s = new ++ go (drop (length old) s)
      | otherwise = c : go cs

runLength :: String -> [(Char, Int)]
runLength = map (\g -> (head g, length g)) . group

palindromes :: [String] -> [String]
palindromes ws = map head (group (sort [w | w <- ws, length w > 2, w == reverse w]))

main :: IO ()
main = do
  let ws = words text
      width = 64
      lines' = map (justify width) (fill width ws)
  print (length text, length ws, length lines')
  mapM_ putStrLn (take 3 lines')
  print (all ((== width) . length) (init lines'))
  let secret = map (rot 13) text
  putStrLn (take 60 secret)
  print (map (rot 13) secret == text)
  print (take 8 (sortBy (\(_, a) (_, b) -> compare b a) (letterCounts text)))
  let replaced = replace "box" "crate" text
  print (length replaced - length text)
  print (foldl' max 0 (map snd (runLength (map (\c -> if isSpace c then ' ' else 'x') text))))
  print (palindromes (map (map toLower) ws))
  putStrLn (unwords (reverse (take 12 (words (map toUpper (filter (/= '.') text))))))
