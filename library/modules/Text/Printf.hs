module Text.Printf
  ( printf, hPrintf, PrintfType, HPrintfType, PrintfArg(..), IsChar(..), UPrintf
  ) where

import System.IO (Handle, hPutStr)
import Data.Char (intToDigit, toUpper, isDigit)

-- printf "%5d %-8s %.2f\n" n name x: the format is read when the last
-- argument has been given, to a String or to an IO action.  Numbers are
-- whole (Double holds whole numbers), so %f, %e and %g print the digits of
-- a whole number in their forms.

-- One argument, as the formatter sees it.
data UPrintf = UInteger Integer | UChar Char | UString String | UDouble Double

class PrintfArg a where
  toUPrintf :: a -> UPrintf

instance PrintfArg Int where
  toUPrintf n = UInteger (toInteger n)

instance PrintfArg Integer where
  toUPrintf n = UInteger n

instance PrintfArg Char where
  toUPrintf c = UChar c

instance PrintfArg Double where
  toUPrintf x = UDouble x

instance PrintfArg Float where
  toUPrintf x = UDouble (fromIntegral (truncate x :: Int))

class IsChar c where
  toChar :: c -> Char
  fromChar :: Char -> c

instance IsChar Char where
  toChar c = c
  fromChar c = c

instance IsChar c => PrintfArg [c] where
  toUPrintf s = UString (map toChar s)

-- The arguments are gathered last first.
class PrintfType t where
  spr :: String -> [UPrintf] -> t

instance IsChar c => PrintfType [c] where
  spr fmt args = map fromChar (uprintf fmt (reverse args))

-- The action's result is the unit, whatever type the program names for it.
instance PrintfType (IO a) where
  spr fmt args = putStr (uprintf fmt (reverse args)) >> return (primPrintfUnit ())

instance (PrintfArg a, PrintfType r) => PrintfType (a -> r) where
  spr fmt args = \x -> spr fmt (toUPrintf x : args)

class HPrintfType t where
  hspr :: Handle -> String -> [UPrintf] -> t

instance HPrintfType (IO a) where
  hspr h fmt args = hPutStr h (uprintf fmt (reverse args)) >> return (primPrintfUnit ())

instance (PrintfArg a, HPrintfType r) => HPrintfType (a -> r) where
  hspr h fmt args = \x -> hspr h fmt (toUPrintf x : args)

foreign import vorn "#id" primPrintfUnit :: () -> a

printf :: PrintfType r => String -> r
printf fmt = spr fmt []

hPrintf :: HPrintfType r => Handle -> String -> r
hPrintf h fmt = hspr h fmt []

-- A conversion's flags, width and precision.
data Spec = Spec { left :: Bool, zero :: Bool, plus :: Bool, space :: Bool, alt :: Bool,
                   width :: Maybe Int, prec :: Maybe Int }

uprintf :: String -> [UPrintf] -> String
uprintf "" [] = ""
uprintf "" (_ : _) = perror "formatting string ended prematurely"
uprintf ('%' : '%' : cs) args = '%' : uprintf cs args
uprintf ('%' : cs) args = conversion cs args
uprintf (c : cs) args = c : uprintf cs args

conversion :: String -> [UPrintf] -> String
conversion cs0 args0 =
  let (sp1, cs1) = flags (Spec False False False False False Nothing Nothing) cs0
      (w, cs2, args1) = number cs1 args0
      (p, cs3, args2) = case cs2 of
                          ('.' : more) -> case number more args1 of
                                            (Nothing, r, a) -> (Just 0, r, a)
                                            (n, r, a) -> (n, r, a)
                          _ -> (Nothing, cs2, args1)
      sp = sp1 { width = w, prec = p }
  in case cs3 of
       [] -> perror "formatting string ended prematurely"
       (c : rest) -> case args2 of
                       [] -> perror "argument list ended prematurely"
                       (a : more) -> format sp c a ++ uprintf rest more

flags :: Spec -> String -> (Spec, String)
flags sp ('-' : cs) = flags sp { left = True } cs
flags sp ('0' : cs) = flags sp { zero = True } cs
flags sp ('+' : cs) = flags sp { plus = True } cs
flags sp (' ' : cs) = flags sp { space = True } cs
flags sp ('#' : cs) = flags sp { alt = True } cs
flags sp cs = (sp, cs)

-- A width or a precision: digits, or * to take it from the arguments.
number :: String -> [UPrintf] -> (Maybe Int, String, [UPrintf])
number ('*' : cs) (UInteger n : args) = (Just (fromInteger n), cs, args)
number ('*' : _) _ = perror "argument list ended prematurely"
number cs args = case span isDigit cs of
                   ([], _) -> (Nothing, cs, args)
                   (ds, rest) -> (Just (read ds), rest, args)

format :: Spec -> Char -> UPrintf -> String
format sp c (UInteger n) =
  case c of
    'd' -> decimal sp n
    'i' -> decimal sp n
    'u' -> decimal sp n
    'v' -> decimal sp n
    'x' -> unsigned sp (if alt sp then "0x" else "") (digitsIn 16 n)
    'X' -> unsigned sp (if alt sp then "0X" else "") (map toUpper (digitsIn 16 n))
    'o' -> unsigned sp (if alt sp then "0" else "") (digitsIn 8 n)
    'b' -> unsigned sp (if alt sp then "0b" else "") (digitsIn 2 n)
    'c' -> pad sp [toEnum (fromInteger n)]
    _ -> badChar c
format sp c (UChar ch) =
  if c == 'c' || c == 'v' then pad sp [ch] else badChar c
format sp c (UString s) =
  if c == 's' || c == 'v' then pad sp (maybe s (\p -> take p s) (prec sp)) else badChar c
format sp c (UDouble x) =
  let n = toInteger (truncate x :: Int)
      ds = show (abs n)
  in case c of
       'f' -> signed sp n (fixed (prec sp) ds)
       'F' -> signed sp n (fixed (prec sp) ds)
       'e' -> signed sp n (expo (prec sp) ds)
       'E' -> signed sp n (map toUpper (expo (prec sp) ds))
       'g' -> signed sp n (general (prec sp) n ds)
       'G' -> signed sp n (map toUpper (general (prec sp) n ds))
       'v' -> signed sp n (general (prec sp) n ds)
       _ -> badChar c

badChar :: Char -> a
badChar c = perror ("bad formatting char " ++ show c)

perror :: String -> a
perror s = error ("printf: " ++ s)

-- A number with its sign (or the + or space asked for) before the padding
-- zeros.
signed :: Spec -> Integer -> String -> String
signed sp n body =
  let sign = if n < 0 then "-" else if plus sp then "+" else if space sp then " " else ""
  in padNumber sp sign body

decimal :: Spec -> Integer -> String
decimal sp n = case intDigits sp (show (abs n)) of
                 (sp', body) -> signed sp' n body

unsigned :: Spec -> String -> String -> String
unsigned sp prefix body = case intDigits sp body of
                            (sp', digits) -> padNumber sp' prefix digits

-- A whole number's digits under a precision, which is the least number of
-- digits (a zero at precision 0 has none) and, as in C, turns the padding
-- with zeros off.
intDigits :: Spec -> String -> (Spec, String)
intDigits sp body =
  case prec sp of
    Just p -> (sp { zero = False }, if p == 0 && body == "0" then "" else replicate (p - length body) '0' ++ body)
    Nothing -> (sp, body)

padNumber :: Spec -> String -> String -> String
padNumber sp prefix body =
  let w = maybe 0 id (width sp)
      room = w - length prefix - length body
  in if left sp then prefix ++ body ++ replicate room ' '
     else if zero sp then prefix ++ replicate room '0' ++ body
     else replicate room ' ' ++ prefix ++ body

pad :: Spec -> String -> String
pad sp s =
  let room = maybe 0 id (width sp) - length s
  in if left sp then s ++ replicate room ' ' else replicate room ' ' ++ s

-- The digits of a number in base 2, 8 or 16; a negative number is written
-- as its 30-bit two's complement.  Its lowest digit is n `mod` base; the
-- rest is (n - d) / base + 2^30 / base, computed modulo 2^30 as the
-- machine's arithmetic is.
digitsIn :: Integer -> Integer -> String
digitsIn base0 n0 =
  let base = fromInteger base0 :: Int
      n = fromInteger n0 :: Int
      go 0 acc = acc
      go k acc = go (k `div` base) (intToDigit (k `mod` base) : acc)
      d = n `mod` base
      rest = (n - d) `div` base - 2 * (minBound `div` base)
  in if n == 0 then "0"
     else if n > 0 then go n ""
     else go rest [intToDigit d]

-- Whole-number digits in fixed notation: no precision shows one zero.
fixed :: Maybe Int -> String -> String
fixed Nothing ds = ds ++ ".0"
fixed (Just 0) ds = ds
fixed (Just p) ds = ds ++ "." ++ replicate p '0'

-- d.ddde<exponent>, the digits rounded half up to the precision.
expo :: Maybe Int -> String -> String
expo p ds =
  let e = length ds - 1
  in case p of
       Nothing -> let significant = reverse (dropWhile (== '0') (reverse (drop 1 ds)))
                  in take 1 ds ++ "." ++ (if null significant then "0" else significant) ++ "e" ++ show e
       Just q -> let (rounded, carry) = roundDigits (q + 1) ds
                     e' = if carry then e + 1 else e
                     frac = drop 1 rounded
                 in take 1 rounded ++ (if q == 0 then "" else "." ++ frac) ++ "e" ++ show e'

-- The first k digits of ds, rounded half up on the digit after them; True
-- when the rounding carried into a new leading digit.
roundDigits :: Int -> String -> (String, Bool)
roundDigits k ds =
  let kept = take k (ds ++ repeat '0')
      up = case drop k ds of
             (d : _) -> d >= '5'
             [] -> False
      value = read kept + (if up then 1 else 0) :: Integer
      shown = show value
  in if length shown > k then (take k shown, True) else (replicate (k - length shown) '0' ++ shown, False)

-- Fixed notation below ten million, exponent notation from there on.
general :: Maybe Int -> Integer -> String -> String
general p n ds = if abs n < 10000000 then fixed p ds else expo p ds
