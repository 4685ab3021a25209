-- show and read as Haskell prints and parses them: negative numbers in
-- lists, tuples and constructor arguments, characters and strings with
-- escapes, nested lists and tuples, unit, Ordering, reads with leftover text,
-- and read of values written with extra spaces and parentheses.
module Main where

main :: IO ()
main = do
  print (show (-5 :: Int), show [1, -2, 3 :: Int], show (Just (-1 :: Int)), show (-1 :: Int, -2 :: Int))
  print (showsPrec 7 (-3 :: Int) "", showsPrec 6 (-3 :: Int) "", shows (12 :: Int) "!")
  print (show 'x', show '\'', show '"', show '\n', show '\200', show "say \"hi\"\n")
  print (show [Just True, Nothing], show (Left 'a' :: Either Char Int), show ((), [()]))
  print (show [[1, 2], [], [3 :: Int]], show ("a", 'b', [LT, EQ, GT]))
  print (read "42" :: Int, read "-42" :: Int, read " ( -7 ) " :: Int, read "(((3)))" :: Int)
  print (read "[1,2, 3 ]" :: [Int], read "[]" :: [Int], read " [ ( 1 , \"a\" ) ] " :: [(Int, String)])
  print (read "'x'" :: Char, read "'\\n'" :: Char, read "\"tab\\tq\\\"\"" :: String, read "\"\\65\\&1\"" :: String)
  print (read "(True,LT,())" :: (Bool, Ordering, ()), read "Just (Left 3)" :: Maybe (Either Int Bool))
  print (read "[Nothing, Just 2]" :: [Maybe Int], read "(1,2,3,4)" :: (Int, Int, Int, Int))
  print ((reads :: ReadS Int) "12 rest", (reads :: ReadS Int) "x12", (reads :: ReadS [Bool]) "[True] more")
  print (lex " hello world", lex "<= 3", lex "'a' b", lex "\"str\" tail", lex "123abc", lex "")
  print (read (show "round \"trip\"\t\\") :: String)
  print (read (show [(1 :: Int, 'c', "s")]) :: [(Int, Char, String)])
  print (showParen True (showString "x") "", showString "ab" "cd", showChar 'c' "")
  print (read "  Just   (  -3  ) " :: Maybe Int)
