module Main where

import Data.Char (chr, ord, isUpper, isLower, isAlpha, toUpper, toLower, isDigit, isSpace, isPunctuation,
                  isAlphaNum, digitToInt, intToDigit, isHexDigit, isOctDigit)
import Data.List (group, sort, sortBy, nub, elemIndex, unfoldr, intercalate)
import Data.Maybe (fromMaybe, mapMaybe)

-- Encodings: run-length, Caesar and Vigenere ciphers, roman numerals,
-- hexadecimal and a checksum.

rle :: String -> [(Char, Int)]
rle = map (\g -> (head g, length g)) . group

rleString :: String -> String
rleString s = concat [if n == 1 then [c] else show n ++ [c] | (c, n) <- rle s]

unRle :: String -> String
unRle [] = []
unRle s = case span isDigit s of
            ("", c : rest) -> c : unRle rest
            (ds, c : rest) -> replicate (read ds) c ++ unRle rest
            (_, []) -> []

shift :: Int -> Char -> Char
shift n c
  | isUpper c = rotate 'A'
  | isLower c = rotate 'a'
  | otherwise = c
  where rotate base = chr (ord base + (ord c - ord base + n) `mod` 26)

caesar :: Int -> String -> String
caesar n = map (shift n)

vigenere :: Bool -> String -> String -> String
vigenere decode key = zipWith step (cycle key)
  where step k c = shift ((if decode then negate else id) (ord (toLower k) - ord 'a')) c

toRoman :: Int -> String
toRoman 0 = ""
toRoman n = let (v, s) = head [(v', s') | (v', s') <- table, v' <= n] in s ++ toRoman (n - v)
  where table = [(1000, "M"), (900, "CM"), (500, "D"), (400, "CD"), (100, "C"), (90, "XC"),
                 (50, "L"), (40, "XL"), (10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")]

fromRoman :: String -> Int
fromRoman s = go (map value s)
  where
    value c = fromMaybe 0 (lookup c (zip "IVXLCDM" [1, 5, 10, 50, 100, 500, 1000]))
    go (x : y : rest) = if x < y then y - x + go rest else x + go (y : rest)
    go [x] = x
    go [] = 0

hex :: Int -> String
hex 0 = "0"
hex n = reverse (unfoldr (\k -> if k == 0 then Nothing else Just (intToDigit (k `mod` 16), k `div` 16)) n)

unhex :: String -> Int
unhex = foldl (\a c -> a * 16 + digitToInt c) 0

luhn :: String -> Bool
luhn digits = total `mod` 10 == 0
  where
    ds = reverse (map digitToInt (filter isDigit digits))
    total = sum (zipWith ($) (cycle [id, double]) ds)
    double d = let e = 2 * d in if e > 9 then e - 9 else e

letterCounts :: String -> [(Char, Int)]
letterCounts s = sortBy (\(a, m) (b, n) -> compare n m `orElse` compare a b) (rle (sort (map toLower (filter isAlpha s))))
  where orElse EQ y = y
        orElse x _ = x

main :: IO ()
main = do
  let msg = "Hello, World! Meet at 10 o'clock."
  print (rle "aaabccddddde")
  putStrLn (rleString "WWWWWWWWWWWWBWWWWWWWWWWWWBBBWWWWWWWWWWWWWWWWWWWWWWWWBWWWWWWWWWWWWWW")
  putStrLn (unRle "12WB12W3B24WB14W")
  print (unRle (rleString "xxyzzz") == "xxyzzz")
  putStrLn (caesar 3 msg)
  putStrLn (caesar (-3) (caesar 3 msg))
  print (caesar 13 "Why did the chicken cross the road?", caesar 26 "same", caesar (-1) "abc XYZ")
  let secret = vigenere False "LEMON" "ATTACKATDAWN"
  print (secret, vigenere True "LEMON" secret)
  print (map toRoman [1, 4, 9, 14, 40, 90, 400, 1994, 2024, 3999])
  print (map fromRoman ["III", "IV", "IX", "LVIII", "MCMXCIV", "MMXXIV"])
  print (all (\n -> fromRoman (toRoman n) == n) [1 .. 600])
  print (map hex [0, 9, 10, 255, 4096, 48879], unhex "ff", unhex "BEEF", unhex "7ffff" `mod` 1000)
  print (map luhn ["4539 1488 0343 6467", "8273 1232 7352 0569", "79927398713"])
  print (take 5 (letterCounts msg))
  print (map ord "Az09 ~", map chr [72, 105, 33], map toUpper "mixed Case 123", map toLower "\192\201\206 ABC\215")
  print (filter isPunctuation msg, words (map (\c -> if isAlphaNum c || isSpace c then c else ' ') msg))
  print (map isHexDigit "09afAFgG", map isOctDigit "0789", map digitToInt "09afAF", map intToDigit [0, 9, 10, 15])
  print (elemIndex 'W' msg, mapMaybe (\c -> lookup c (zip "abc" [1 :: Int ..])) "cabbage", nub (map isUpper msg))
  putStrLn (intercalate "-" (map (map toUpper) (words "the end of it")))
