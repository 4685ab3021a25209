module Main where

import Data.Char (digitToInt, intToDigit, isHexDigit, toLower)
import Data.Ratio ((%))
import Numeric (showHex)

-- Colour codes parsed digit by digit with digitToInt and written back with
-- intToDigit; shares of each channel as exact fractions.  A code with a
-- letter that is no hex digit stops the program with the error Haskell
-- gives, naming the character.

data RGB = RGB Int Int Int deriving (Show, Eq)

parse :: String -> RGB
parse ('#' : ds) = case map digitToInt ds of
  [r1, r2, g1, g2, b1, b2] -> RGB (16 * r1 + r2) (16 * g1 + g2) (16 * b1 + b2)
  [r, g, b] -> RGB (17 * r) (17 * g) (17 * b)
  _ -> error ("bad length: " ++ ds)
parse s = error ("no #: " ++ s)

render :: RGB -> String
render (RGB r g b) = '#' : concatMap byte [r, g, b]
  where byte n = [intToDigit (n `div` 16), intToDigit (n `mod` 16)]

main :: IO ()
main = do
  let codes = ["#ff8800", "#FFF", "#0a0B0c", "#123"]
  mapM_ (\c -> putStrLn (c ++ " " ++ show (parse c) ++ " " ++ render (parse c))) codes
  print [(r % total, g % total, b % total) | RGB r g b <- map parse codes, let total = max 1 (r + g + b)]
  print (map (\n -> showHex n "") [0, 15, 255 :: Int], all isHexDigit "09afAF", map toLower "ABC")
  let RGB r g b = parse "#12g456"
  print (r + g + b)
