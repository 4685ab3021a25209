-- A lambda's argument fixed to Int by a signature inside its body, then
-- given a character: an ordinary type error at the application, reported
-- before anything runs.
module Main where

main :: IO ()
main = do
  putStrLn "never written"
  print ((\x -> (x :: Int) + 1) 'c')
