-- Characters and strings as show and read write them (escapes, \& and
-- control names), Data.Char's tests and conversions, enumerations of
-- every kind, lex, and the Prelude's list functions at their edges.
module Main where
import Data.Char

main :: IO ()
main = do
  print "a\nb\tc\"d\\e"
  print ['\'', '"', '\n', '\0', '\DEL', '\200', '\255', ' ']
  print "\1\2\3\SOH\&9\123"
  print (show "\SO\&H", "\SOH")
  print (map ord "\a\b\f\r\v")
  print (read "\"x\\ny\"" :: String, read "'\\t'" :: Char)
  print (toUpper 'q', toLower 'Q', isAlpha '1', isAlphaNum '_')
  print (isUpper 'A', isLower 'a', isPunctuation '!')
  print (digitToInt 'f', intToDigit 11, chr 65)
  print (ord 'z', isHexDigit 'G', isOctDigit '7')
  print (words "tab\tsep\nnl", lines "no newline at end", lines "two\n\n")
  print (show (-5 :: Int), show [Just (-1)], read "-7" :: Int, read "  12  " :: Int)
  print ([LT ..], [False ..], ['x' ..'z'])
  print ([1, 3 ..  9 :: Int], [5, 4 .. 1 :: Int], take 3 [7 :: Int ..])
  print (fromEnum 'A', toEnum 98 :: Char, succ 'a', pred 10 :: Int)
  print (shows (3 :: Int) " apples", showParen True (shows 'c') "")
  print (lex " hello world", lex "123abc", lex "<= x")
  print (zip "ab" (words "one two three"), unzip [(1 :: Int, 'a'), (2, 'b')], unzip3 [(1 :: Int, 'a', True)])
  print (replicate 3 'x', concat (replicate 2 "ab"), filter isDigit "a1b2c3")
  print (any even [1, 3, 5 :: Int], all odd [1, 3 :: Int], elem 3 [1, 2, 3 :: Int], notElem 'z' "abc")
  print (scanl (+) 0 [1, 2, 3 :: Int], scanr (+) 0 [1, 2, 3 :: Int], scanl1 max [3, 1, 4 :: Int], scanr1 (+) [1, 2, 3 :: Int])
  print (foldl1 (-) [10, 2, 3 :: Int], foldr1 (-) [10, 2, 3 :: Int], iterate (`div` 2) 100 !! 3 :: Int)
  print (dropWhile isSpace "   x ", takeWhile (/= ',') "ab,cd", lookup 'b' (zip "abc" [1 :: Int ..]))
  print (sum [], product [] :: Int, maximum "zebra", concatMap show [1, 2, 3 :: Int])
  print ((), [(), ()])
