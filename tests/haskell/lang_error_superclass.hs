-- An Ord instance for a type that has no Eq instance: the superclass is
-- missing, so the program does not compile (it must not run and fail when
-- a comparison first needs equality).
module Main where

data Version = Version Int Int deriving Show

instance Ord Version where
  compare (Version a b) (Version c d) = compare (a, b) (c, d)

main :: IO ()
main = do
  putStrLn "start"
  print (maximum [Version 1 2, Version 1 10, Version 0 99])
