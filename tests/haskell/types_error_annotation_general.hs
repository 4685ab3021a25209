-- A signature with a type variable of its own claims the expression has
-- every type, which a lambda's argument has not: a type error, reported
-- before anything runs.
module Main where

ident = \x -> (x :: a)

main :: IO ()
main = do
  putStrLn "never written"
  print (ident 'c')
