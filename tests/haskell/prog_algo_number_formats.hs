module Main where

import Data.Char (digitToInt, intToDigit, isDigit, ord, chr, toUpper)
import Numeric (showHex, showOct, readHex, readOct, showIntAtBase)
import Data.List (unfoldr, foldl')

-- Numbers written and read in several notations.

toRoman :: Int -> String
toRoman 0 = ""
toRoman n = let (v, s) = head [(v', s') | (v', s') <- table, v' <= n] in s ++ toRoman (n - v)
  where table = [(1000, "M"), (900, "CM"), (500, "D"), (400, "CD"), (100, "C"), (90, "XC"),
                 (50, "L"), (40, "XL"), (10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")]

fromRoman :: String -> Int
fromRoman s = go (map value s)
  where
    value c = case c of
      'I' -> 1; 'V' -> 5; 'X' -> 10; 'L' -> 50; 'C' -> 100; 'D' -> 500; 'M' -> 1000
      _ -> error ("not a roman digit: " ++ [c])
    go (a : b : rest) | a < b = b - a + go rest
                      | otherwise = a + go (b : rest)
    go [a] = a
    go [] = 0

luhn :: String -> Bool
luhn s = total `mod` 10 == 0
  where
    ds = reverse (map digitToInt (filter isDigit s))
    total = sum (zipWith ($) (cycle [id, double]) ds)
    double d = let e = 2 * d in if e > 9 then e - 9 else e

isbn10 :: String -> Bool
isbn10 s = length cs == 10 && sum (zipWith (*) [10, 9 .. 1] (map val cs)) `mod` 11 == 0
  where cs = filter (/= '-') s
        val 'X' = 10
        val c = digitToInt c

fromBase :: Int -> String -> Int
fromBase b = foldl' (\acc c -> acc * b + digitToInt c) 0

toBase :: Int -> Int -> String
toBase _ 0 = "0"
toBase b n = reverse (unfoldr step n)
  where step 0 = Nothing
        step k = Just (intToDigit (k `mod` b), k `div` b)

caesar :: Int -> String -> String
caesar k = map shift
  where shift c | c >= 'a' && c <= 'z' = rot 'a' c
                | c >= 'A' && c <= 'Z' = rot 'A' c
                | otherwise = c
        rot base c = chr (ord base + (ord c - ord base + k) `mod` 26)

digitalRoot :: Int -> Int
digitalRoot n = if n < 10 then n else digitalRoot (sum (map digitToInt (show n)))

main :: IO ()
main = do
  print (map toRoman [1, 4, 9, 14, 40, 90, 400, 1994, 2024, 3999])
  print (map fromRoman ["III", "IV", "IX", "LVIII", "MCMXCIV", "MMXXIV"], all (\n -> fromRoman (toRoman n) == n) [1 .. 2000])
  print (map luhn ["4539 1488 0343 6467", "8273 1232 7352 0569", "79927398713", "0"])
  print (map isbn10 ["0-306-40615-2", "0-306-40615-3", "0-8044-2957-X"])
  print (map (toBase 2) [0, 1, 10, 255], toBase 16 65535, toBase 7 343)
  print (fromBase 2 "101010", fromBase 16 "ff", fromBase 8 "777")
  print (showHex (255 :: Int) "", showOct (64 :: Int) "", showIntAtBase 3 intToDigit (100 :: Int) "", map toUpper (showHex (48879 :: Int) ""))
  print (fst (head (readHex "1aF" :: [(Int, String)])), fst (head (readOct "755" :: [(Int, String)])), readHex "zz" :: [(Int, String)])
  print (caesar 3 "Hello, World!", caesar (-3) (caesar 3 "round trip"), caesar 13 (caesar 13 "Haskell"))
  print (map digitalRoot [0, 9, 38, 123456789, 99999], map digitToInt "09afAF", map intToDigit [0, 9, 10, 15])
  print (words (map (\c -> if isDigit c then c else ' ') "a1b22c333d"), read "0042" :: Int, show (read "-0" :: Int))
