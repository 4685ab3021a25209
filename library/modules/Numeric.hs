module Numeric
  ( showSigned, showInt, showIntAtBase, showHex, showOct,
    readSigned, readInt, readDec, readOct, readHex, lexDigits
  ) where

import Data.Char (isDigit, isOctDigit, isHexDigit, digitToInt, intToDigit)

-- Whole numbers only: there is no floating-point arithmetic, so the
-- showFFloat family is not offered.

showSigned :: Real a => (a -> ShowS) -> Int -> a -> ShowS
showSigned showPos p x =
  if x < 0 then showParen (p > 6) (showChar '-' . showPos (negate x)) else showPos x

showInt :: Integral a => a -> ShowS
showInt n = showIntAtBase 10 intToDigit n

-- Digits are produced lowest first, onto the text that follows.
showIntAtBase :: Integral a => a -> (Int -> Char) -> a -> ShowS
showIntAtBase base digit n rest =
  if base <= 1 then error "Numeric.showIntAtBase: applied to unsupported base"
  else if n < 0 then error "Numeric.showIntAtBase: applied to negative number"
  else go (quotRem n base) rest
  where
    go (q, d) acc = let acc' = digit (fromIntegral d) : acc
                    in acc' `seq` (if q == 0 then acc' else go (quotRem q base) acc')

showHex :: Integral a => a -> ShowS
showHex n = showIntAtBase 16 intToDigit n

showOct :: Integral a => a -> ShowS
showOct n = showIntAtBase 8 intToDigit n

-- A number read by readPos, after an optional minus sign, in parentheses
-- or not; readPos sees one whole lexeme.
readSigned :: Real a => ReadS a -> ReadS a
readSigned readPos = readParen False readMaybeNeg
  where
    readMaybeNeg r = readBare r ++ [(negate x, t) | ("-", s) <- lex r, (x, t) <- readBare s]
    readBare r = [(n, s) | (str, s) <- lex r, (n, "") <- readPos str]

-- The longest run of digits at the very start (no white space is skipped).
readInt :: Num a => a -> (Char -> Bool) -> (Char -> Int) -> ReadS a
readInt base isDig value r =
  case span isDig r of
    ([], _) -> []
    (ds, rest) -> [(foldl (\n d -> n * base + fromIntegral (value d)) 0 ds, rest)]

readDec :: (Eq a, Num a) => ReadS a
readDec r = readInt 10 isDigit digitToInt r

readOct :: (Eq a, Num a) => ReadS a
readOct r = readInt 8 isOctDigit digitToInt r

readHex :: (Eq a, Num a) => ReadS a
readHex r = readInt 16 isHexDigit digitToInt r

lexDigits :: ReadS String
lexDigits r = case span isDigit r of
                ([], _) -> []
                (ds, rest) -> [(ds, rest)]
