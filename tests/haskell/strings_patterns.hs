module Main where

import qualified Data.Char as C

-- Rows of string patterns among rows of other patterns, top to bottom.
classify :: String -> Int
classify "ab" = 1
classify ('a' : 'c' : _) = 2
classify "" = 3
classify "abc" = 4
classify ('a' : _) = 5
classify "zz" = 6
classify _ = 0

-- A string pattern in a tuple, beside a constructor, under an as-pattern.
pairs :: (String, Bool) -> Int
pairs ("on", True) = 1
pairs (s@"off", _) = length s + 10
pairs (_, True) = 2
pairs _ = 0

-- Nested in a constructor's field and in a list pattern.
lookupWord :: Maybe String -> Int
lookupWord (Just "one") = 1
lookupWord (Just "two") = 2
lookupWord (Just _) = 9
lookupWord Nothing = 0

firstTwo :: [String] -> String
firstTwo ["x", "y"] = "xy"
firstTwo ("x" : _) = "x.."
firstTwo _ = "?"

-- Guards on a string row fall through to the rows below it.
guarded :: String -> Int -> Int
guarded "go" n | n > 0 = n
guarded "go" _ = -1
guarded _ n = n * 100

-- Several argument columns: a later column is not looked at when an
-- earlier string differs.
columns :: String -> Int -> String -> Int
columns "a" 1 "b" = 1
columns "a" _ _ = 2
columns _ _ "c" = 3
columns _ _ _ = 4

answer :: String -> String
answer s = case s of
  "yes" -> "Y"
  "no" -> "N"
  _ -> "?"

lowered :: String -> Bool
lowered w = case map C.toLower w of
  "true" -> True
  _ -> False

-- A string the length of a paragraph.
long :: String -> Bool
long "the quick brown fox jumps over the lazy dog, the quick brown fox jumps over the lazy dog, the quick brown fox jumps over the lazy dog" = True
long _ = False

main :: IO ()
main = do
  print (map classify ["ab", "ac", "acd", "", "abc", "a", "abcd", "zz", "z", "b"])
  -- Forcing: the first character differs, so nothing after it is looked at.
  print (classify ('x' : undefined), classify ('z' : 'y' : undefined))
  -- 'a' 'b' match, so the tail is forced to see it is empty; here it is.
  print (classify ('a' : 'b' : []), classify ('a' : 'd' : undefined))
  print (map pairs [("on", True), ("on", False), ("off", undefined), ("of", True), ("x", False)])
  print (pairs ('q' : undefined, True))
  print (map lookupWord [Just "one", Just "two", Just "three", Nothing, Just ('o' : 'x' : undefined)])
  print (map firstTwo [["x", "y"], ["x"], ["x", "y", "z"], ["y", undefined], []])
  print (guarded "go" 5, guarded "go" 0, guarded "stop" 2, guarded ('h' : undefined) 3)
  print (columns "a" 1 "b", columns "a" 2 undefined, columns "b" undefined "c", columns ('z' : undefined) undefined "d")
  print (map answer ["yes", "no", "maybe", "", "ye"])
  print (lowered "TRUE", lowered "True!", lowered "tru")
  print ((\"key" -> 1) "key", (\(n, "k") -> n) (7, "k"))
  -- A pattern binding is matched when a variable of it is used, not before.
  let (count, "tag") = (3, "tag")
      (unused, "never") = (4 :: Int, undefined)
  print (count :: Int)
  print [n | (n, "keep") <- [(1, "keep"), (2, "drop"), (3, "keep"), (4, 'x' : undefined)]]
  print (do { "ok" <- Just "ok"; return 1 }, do { "ok" <- Just "no"; return 1 } :: Maybe Int)
  print (long (take 133 paragraph), long (take 132 paragraph), long (take 134 paragraph))
  where
    paragraph = concat (replicate 3 "the quick brown fox jumps over the lazy dog, ")
