module Main where

import Data.Array (accumArray, elems, listArray, (!), bounds)
import Data.Bits (xor, (.&.), shiftR)
import Data.Char (ord, chr, isLower, isUpper, toLower, isAlpha, intToDigit)
import Data.List (sortBy, minimumBy)
import Numeric (showHex)

-- Breaks a Caesar cipher by letter frequencies (a chi-squared score over
-- an accumArray of counts), and round-trips a repeating-key XOR cipher
-- through hexadecimal.

english :: [Int]
-- Letter frequencies in tenths of a percent, a to z.
english = [82, 15, 28, 43, 127, 22, 20, 61, 70, 2, 8, 40, 24, 67, 75, 19, 1, 60, 63, 91, 28, 10, 24, 2, 20, 1]

counts :: String -> [Int]
counts s = elems (accumArray (+) 0 (0, 25) [ (ord (toLower c) - ord 'a', 1) | c <- s, isAlpha c ])

score :: String -> Int
score s = sum [ sq (1000 * o - e * n) `div` (e * n + 1) | (o, e) <- zip (counts s) english ]
  where
    n = max 1 (sum (counts s))
    sq x = x * x `div` 1000

shift :: Int -> Char -> Char
shift k c
  | isLower c = rot 'a'
  | isUpper c = rot 'A'
  | otherwise = c
  where rot b = chr (ord b + (ord c - ord b + k) `mod` 26)

crack :: String -> (Int, String)
crack s = minimumBy (\(_, a) (_, b) -> compare (score a) (score b)) [ (k, map (shift (-k)) s) | k <- [0 .. 25] ]

xorWith :: String -> String -> String
xorWith key s = zipWith (\k c -> chr (ord k `xor` ord c)) (cycle key) s

toHex :: String -> String
toHex = concatMap (\c -> let n = ord c in [intToDigit (n `shiftR` 4), intToDigit (n .&. 15)])

fromHex :: String -> String
fromHex (a : b : rest) = chr (hexVal a * 16 + hexVal b) : fromHex rest
  where hexVal ch = let table = listArray (0, 15) "0123456789abcdef"
                    in head [ i | i <- [fst (bounds table) .. snd (bounds table)], table ! i == ch ]
fromHex _ = []

main :: IO ()
main = do
  let plain = "Meet me near the old oak tree at seven, and bring the map with you."
      secret = map (shift 11) plain
  putStrLn secret
  let (k, guess) = crack secret
  print k
  putStrLn guess
  print (take 5 (sortBy (\(_, a) (_, b) -> compare b a) (zip ['a' ..] (counts plain))))
  let x = xorWith "key" plain
  putStrLn (toHex (take 16 x))
  print (fromHex (toHex x) == x, xorWith "key" x == plain)
  putStrLn (showHex (255 :: Int) "" ++ " " ++ showHex (4096 :: Int) "")
