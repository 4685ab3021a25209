module Main where

import Data.Char (ord, chr, isAlpha, isUpper, isLower, isDigit, toUpper, isAlphaNum, intToDigit, digitToInt)
import Data.List (elemIndex, unfoldr)
import Data.Maybe (fromJust)

-- Simple ciphers and encoders: Caesar, ROT13, Vigenere, Atbash,
-- run-length, base64 and hex.

shift :: Int -> Char -> Char
shift n c
  | isUpper c = rot 'A'
  | isLower c = rot 'a'
  | otherwise = c
  where rot base = chr (ord base + (ord c - ord base + n) `mod` 26)

caesar :: Int -> String -> String
caesar n = map (shift n)

rot13 :: String -> String
rot13 = caesar 13

vigenere :: Bool -> String -> String -> String
vigenere decode key = go (cycle key)
  where
    go _ [] = []
    go ks@(k:kt) (c:cs)
      | isAlpha c = shift (sign * (ord (toUpper k) - ord 'A')) c : go kt cs
      | otherwise = c : go ks cs
    go [] _ = error "empty key"
    sign = if decode then -1 else 1

atbash :: Char -> Char
atbash c
  | isLower c = chr (ord 'z' - (ord c - ord 'a'))
  | isUpper c = chr (ord 'Z' - (ord c - ord 'A'))
  | otherwise = c

rle :: String -> String
rle [] = []
rle (c:cs) = let (same, rest) = span (== c) cs
                 n = 1 + length same
             in (if n > 1 then show n else "") ++ [c] ++ rle rest

unrle :: String -> String
unrle [] = []
unrle s = let (ds, c:rest) = span isDigit s
              n = if null ds then 1 else read ds
          in replicate n c ++ unrle rest

alphabet :: String
alphabet = ['A'..'Z'] ++ ['a'..'z'] ++ ['0'..'9'] ++ "+/"

base64 :: String -> String
base64 [] = []
base64 s = let (chunk, rest) = splitAt 3 s
               bytes = map ord chunk ++ replicate (3 - length chunk) 0
               n = foldl (\acc b -> acc * 256 + b) 0 bytes
               idx = [ (n `div` (64 ^ k)) `mod` 64 | k <- [3, 2, 1, 0 :: Int] ]
               chars = map (alphabet !!) idx
               keep = length chunk + 1
           in take keep chars ++ replicate (4 - keep) '=' ++ base64 rest

unbase64 :: String -> String
unbase64 [] = []
unbase64 s = let (chunk, rest) = splitAt 4 s
                 body = takeWhile (/= '=') chunk
                 vals = map (fromJust . (`elemIndex` alphabet)) body ++ replicate (4 - length body) 0
                 n = foldl (\acc v -> acc * 64 + v) 0 vals
                 bytes = [ chr ((n `div` (256 ^ k)) `mod` 256) | k <- [2, 1, 0 :: Int] ]
             in take (length body - 1) bytes ++ unbase64 rest

hex :: String -> String
hex = concatMap byte
  where byte c = [intToDigit (ord c `div` 16), intToDigit (ord c `mod` 16)]

unhex :: String -> String
unhex = unfoldr step
  where step (a:b:rest) = Just (chr (digitToInt a * 16 + digitToInt b), rest)
        step _ = Nothing

main :: IO ()
main = do
  let msg = "Attack at Dawn, 6 AM! zebra-XYZ"
  putStrLn (caesar 3 msg)
  putStrLn (caesar (-3) (caesar 3 msg))
  putStrLn (caesar 29 msg)
  putStrLn (rot13 msg)
  print (rot13 (rot13 msg) == msg)
  let v = vigenere False "LEMON" msg
  putStrLn v
  putStrLn (vigenere True "LEMON" v)
  putStrLn (map atbash msg)
  print (map atbash (map atbash msg) == msg)
  let r = rle "WWWWWWWWWWWWBWWWWWWWWWWWWBBBWWWWWWWWWWWWWWWWWWWWWWWWBWWWWWWWWWWWWWW"
  putStrLn r
  print (length (unrle r), unrle "3a2bc" )
  mapM_ (\s -> putStrLn (show s ++ " -> " ++ base64 s ++ " -> " ++ show (unbase64 (base64 s))))
        ["", "M", "Ma", "Man", "Hello, World!", "\255\0\128"]
  putStrLn (hex "Hi\n\255")
  print (unhex (hex "round trip ~"))
  print [ c | c <- msg, isAlphaNum c ]
  print (zip "abc" (map ord "abc"), chr 65, ['a', 'c' .. 'i'])
