-- Incomplete patterns: a function without an equation for its argument and
-- a guard set that does not cover it both fail at run time; the one used
-- first ends the program.
module Main where

data Light = Red | Amber | Green deriving (Show, Eq)

next :: Light -> Light
next Red = Green
next Green = Amber

sign :: Int -> String
sign n
  | n > 0 = "positive"
  | n < 0 = "negative"

main :: IO ()
main = do
  print (next Red, next Green)
  putStrLn (sign 5)
  print (next Amber)
  putStrLn "not reached"
