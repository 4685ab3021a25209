-- An instance the Prelude already has, declared again for the same type:
-- refused, rather than run with one instance's methods in the other's
-- places (it printed nothing and ended with success).
module Main where

instance Show (Maybe a) where
  show _ = "mine"

main :: IO ()
main = print (Just 'x')
