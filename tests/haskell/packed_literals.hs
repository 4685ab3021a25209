module Main where

-- Literals of 16 characters or more are packed in the machine and read as
-- lists when used; shorter ones are chains of conses. Both behave alike.

long :: String
long = "the quick brown fox jumps over the lazy dog"

kind :: String -> Int
kind "exactly sixteen!" = 16
kind "fifteen chars.." = 15
kind _ = 0

greeting :: String -> String
greeting name = "Hello there, dear " ++ name ++ ", welcome back"

main :: IO ()
main = do
  putStrLn long
  print (length long, take 9 long, drop 40 long)
  print (long == "the quick brown fox jumps over the lazy dog", long == "the quick brown fox")
  print (reverse "0123456789abcdefghij")
  print (map kind ["exactly sixteen!", "fifteen chars..", "exactly sixteen?", "", "exactly sixteen!!"])
  print (null "", null "abcdefghijklmnopqrstuvwxyz")
  print "tab\there, quote \" backslash \\ and bytes \200\255\0 end"
  print (map fromEnum "\0\1\127\128\200\255 sixteen or more")
  let s = "a shared literal that is long enough"
  print (length s + length s, s)
  print (words "  several   words in a long literal  ")
  print (lines "one\ntwo\n\nthree lines in a row\n")
  print (take 50 (cycle "a long cycling literal, "))
  print (zip "abcdefghijklmnopq" [1 :: Int, 2, 3])
  print (head "head of a long literal", last "last of a long literal")
  putStrLn (greeting "reader of long literals")
  print (compare "same prefix long literal a" "same prefix long literal b")
  print ("a literal that is not forced further" `seq` (1 :: Int))
  print (concatMap (\c -> [c, c]) "doubled characters!")
  print [c | c <- "only the vowels of a long literal", c `elem` "aeiou"]
