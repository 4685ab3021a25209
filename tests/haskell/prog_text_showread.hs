module Main where

import Data.Char
import Numeric (showHex, showOct, readHex)
import qualified Data.Map as M

data Op = Plus | Minus deriving (Show, Read, Eq, Ord, Enum, Bounded)
data V = V Int Int | W { wx :: Int, wy :: Maybe V } | Int :+: Int deriving (Show, Read, Eq)
infixl 6 :+:
newtype N = N Int deriving (Show, Read)

main :: IO ()
main = do
  print [minBound .. maxBound :: Op]
  print (read "[Plus,Minus , Plus]" :: [Op])
  print (V (-1) 2, W (-3) (Just (V 0 (-0))), 1 :+: (-2))
  print (read "W {wx = -3, wy = Just (V 0 0)}" :: V)
  print (read "  3 :+: -4" :: V)
  print (read "(V (-1) 2)" :: V)
  print (N (-5), read "N 7" :: N, read "N (-7)" :: N)
  print (showsPrec 7 (-3 :: Int) "", showsPrec 6 (-3 :: Int) "")
  print (Just (-2) :: Maybe Int, [Just (-1)], (Left (-1) :: Either Int Int))
  print (read "(-3)" :: Int, read " -3" :: Int, read "[-1, -2]" :: [Int])
  print (reads "- 3" :: [(Int, String)])
  print (reads "(1,2) tail" :: [((Int, Int), String)])
  print (read "\"esc\\n\\t\\\"q\\\" \\65\\&1 \\x41\"" :: String)
  print "tab\there \123x \SOH \DEL \200"
  print (show 'x', show '\'', show '"', show "'")
  print (read "'\\n'" :: Char, read "'a'" :: Char)
  print (map toUpper "hello, w\246rld", map toLower "\192\214\222")
  print [ (c, ord c) | c <- "a1 _\n", not (isAlpha c) ]
  print (isSpace '\t', isSpace '\160', isAlpha '\233')
  print (isPunctuation '!', isSymbol '+', isHexDigit 'f')
  print (isOctDigit (chr 56))
  print (isControl '\n', isPrint '\n', isSeparator ' ', isAscii '\128', isLatin1 '\255')
  print (showHex (255 :: Int) "", showOct (8 :: Int) "", fst (head (readHex "ff" :: [(Int, String)])))
  print (show (3.0 :: Double), read "2.0" :: Double, read "7" :: Double, show (-2 :: Double))
  print (M.fromList [(1 :: Int, "a"), (-2, "b")])
  print (read "fromList [(3,\"c\")]" :: M.Map Int String)
  print (lines "a\r\nb", words "a\160b", unwords [], unlines [])
  print (show (Just ""), show [""], show [[1 :: Int]], show ([] :: [Int]), show "")
  print (minimum "hello", maximum [3, -1, 2 :: Int], (read "()" :: ()))
  print ((read "( 1 , ( 2 , 3 ) )") :: (Int, (Int, Int)))
  print (compare (1, 'a') (1, 'b'), max "ab" "b", [LT ..])
  print (subtract 3 10, negate (-4), abs (-7), signum (-3) :: Int)
  print (fromEnum 'A', toEnum 98 :: Char, ['x' ..'z'], succ 'a', pred 10 :: Int)
  print (digitToInt 'F', intToDigit 11, ord maxBound, chr 0)
