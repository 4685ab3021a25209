module Main where

-- Edge cases of the Prelude, Data.Char and Data.List, as the Haskell Report defines them.
import Data.Char
import Data.List

main :: IO ()
main = do
  print (show '\'', show '"', show "\"'", show "\t\n\\", show "\200\&1", show "\SOH", show "a\DEL")
  print (map ord "\a\b\f\v\0", "\x41\o102\67", '\^A')
  print (words "a\tb\nc  d ", lines "a\r\nb", unwords [], unlines [])
  print (divMod 7 (-2), quotRem (-7) 2, (-7) `div` 2, 7 `rem` (-2), gcd 0 5, gcd (-4) 6, lcm 0 3)
  print (2 ^ 0, 0 ^ 0, (-2) ^ 3, signum 0, abs minBound == (minBound :: Int))
  print (succ 'a', pred 10, [LT ..], ['x' ..] == "xyz" ++ drop 3 ['x' ..], fromEnum True)
  print (toUpper '\228', isAlpha '\233', isUpper '\201', digitToInt 'f', intToDigit 11, isHexDigit 'G', isOctDigit '8')
  print (isPunctuation '!', isSymbol '+', isSeparator ' ', isControl '\n', isPrint '\n')
  print (read "  ( 3 , [True,False] )  " :: (Int, [Bool]), read "'x'" :: Char, read "\"a\\nb\"" :: String)
  print (read "-3" :: Int, read "(-3)" :: Int, read " 0x1F" :: Int, read "0o17" :: Int)
  print (reads "12abc" :: [(Int, String)], reads "abc" :: [(Int, String)], lex " hello world", lex "<= x")
  print (show (Just (Just Nothing :: Maybe (Maybe Int))), show (Left 3 :: Either Int Int), showParen True (showString "x") "")
  print (zip3 [1,2,3] [4,5] [6], unzip3 [(1,'a',True),(2,'b',False)], lookup 3 (zip [1..] "abc"))
  print (splitAt (-1) [1,2], take (-3) [1], drop 10 [1,2], replicate 0 'x', last [1], init [1])
  print (foldl (-) 10 [1,2,3], foldr (-) 10 [1,2,3], foldl1 (-) [10,2,3], foldr1 (-) [10,2,3])
  print (maximum "hello", minimum [3,1,2], concat [[1],[],[2,3]], and [True], or [], sum [], product [])
  print (elem 3 [], notElem 3 [1,2], filter odd [], iterate (`div` 2) 100 !! 3, takeWhile (/= ' ') "hi there", dropWhile isSpace "  x ")
  print (isInfixOf "" "abc", stripPrefix "ab" "abc", partition (> 2) [1,5,2,4], splitAt 2 "abcd", intersperse ',' "abc", intercalate ", " ["x"])
  print (nub [3,1,3,2,1], delete 3 [1,3,2,3], [1,2,3,4] \\ [2,4], union [1,2] [2,3], intersect [1,2,3] [2,3,4], insert 3 [1,2,4,5])
  print (group "aabccc", sort "banana", sortBy (\a b -> compare b a) [1,3,2], tails "ab", inits "ab", subsequences "abc")
  print (zipWith3 (,,) "ab" [1,2] [True,False], lookup 'b' [('a',1)], elemIndex 3 [1,2,3], findIndex even [1,3,4], find (> 5) [1..10], elemIndices 1 [1,2,1])
  print (transpose ["abc","d","ef"], foldl' (flip (:)) [] [1,2,3], mapAccumL (\a x -> (a+x, a*x)) 0 [1,2,3], mapAccumR (\a x -> (a+x, a*x)) 0 [1,2,3])
  print (genericLength [1,2,3] :: Integer, replicate 3 [] :: [[Int]], span isDigit "123abc", words "", lines "", lines "a\n\nb\n")
  print (show (-0 :: Int), negate 0 :: Int, subtract 3 10, even (-2), odd (-3), until (> 100) (* 2) 1, flip (-) 1 10)
  print (ceiling (7 / 2 :: Rational) :: Int, floor (-7 / 2 :: Rational) :: Int, round (5 / 2 :: Rational) :: Int, round (7 / 2 :: Rational) :: Int, truncate (-7 / 2 :: Rational) :: Int, properFraction (7 / 2 :: Rational) :: (Int, Rational))
