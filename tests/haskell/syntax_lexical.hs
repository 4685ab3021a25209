module Main where

{- Lexical corners: {- nested -} comments,
   string gaps and escapes -}

infixr 2 -->
(-->) :: Int -> Int -> Int
a --> b = a * 10 + b    -- an operator that begins with two dashes

(|--) :: Int -> Int -> Int
a |-- b = a - b

infix 4 ~=
(~=) :: Int -> Int -> Bool
a ~= b = abs (a - b) <= 1

main :: IO ()
main = do
  print (1 --> 2 --> 3)
  print (10 |-- 3)
  print (3 ~= 4, 3 ~= 5)
  putStrLn "tab:\there, newline escaped:\\n, quote:\" apostrophe:\'"
  putStrLn "numeric: \65\66\x43\o104 \126 end"
  print "\SOH\DEL\200\&1\^A"
  print (map fromEnum "\a\b\f\n\r\t\v\0")
  putStrLn "gap: one \
           \two \
     \three"
  print ['\n', '\t', '\\', '\'', '\65', '\x41', '\o101', '"']
  print (show 'a', show '\'', show '"', show "\"")
  print ("\123\&4", length "\SO\&H", length "\SOH")
  let s = "multi\
          \line" -- comment after
  putStrLn s
  print [ c | c <- "a-b--c", c /= '-' ] --- three dashes: a comment
  print (negate 5, (-5), - 5 + 2, 3 - (-2))
