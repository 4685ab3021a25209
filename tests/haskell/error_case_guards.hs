-- A case alternative whose guards all fail, with no alternative after it:
-- the run ends with the failure at the case, and the message names no
-- function, since the alternative has none of the program's.
module Main where

data T = A | B | C deriving Show

g :: Int -> T -> Int
g n t = case t of
  A -> n
  B | n > 0 -> n + 1

main :: IO ()
main = do
  print (g 1 B)
  print (g 0 B)
  putStrLn "not reached"
