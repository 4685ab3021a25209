-- A function of two arguments whose second argument no equation matches:
-- the failure names the function, as it does for one argument, though the
-- second column is matched by a local function the compiler made.
module Main where

data T = A | B deriving Show

plus :: T -> T -> T
plus A A = A
plus B _ = B

main :: IO ()
main = do
  print (plus A A, plus B A)
  print (plus A B)
  putStrLn "not reached"
