-- A guard that is no Bool: the message says what is matched against what,
-- not the name of the function the desugaring made of the guard.
module Main where

sign :: Int -> String
sign n
  | n > 0 = "positive"
  | 'z' = "other"

main :: IO ()
main = putStrLn (sign 1)
