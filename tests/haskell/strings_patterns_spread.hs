-- String patterns among rows of constructors and variables that the match
-- compiler spreads into one case on the argument: a string row ends the
-- spread, as a literal does, and the rows keep their order.
module Main where

g :: String -> Int
g [] = 0
g "ab" = 1
g x = 2

h :: String -> Int
h ('q' : _) = 1
h "zz" = 2
h _ = 3

k :: String -> Int -> Int
k [] n = n
k "ab" 0 = 10
k (c : _) 1 = 11
k s n = length s + n

main :: IO ()
main = do
  print (map g ["", "ab", "abc", "a"])
  print (map h ["qq", "zz", "z", ""])
  print [k s n | s <- ["", "ab", "abc", "x"], n <- [0, 1, 2]]
