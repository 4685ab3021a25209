-- An action that is not one: the chain of main's actions stops at it, and
-- the run fails instead of ending as if main had run to its end.
module Main where

foreign import vorn "#id" coerce :: a -> b

main :: IO ()
main = do
  putStrLn "one"
  coerce (3 :: Int)
  putStrLn "two"
