-- A value read at a type that has no Read instance, the type given by an
-- annotation: the missing instance is reported once, where the annotation
-- asks for it, and not again for main, which holds it.
module Main where

data Colour = Red | Green deriving Show

main :: IO ()
main = do
  print Red
  print (read "Green" :: Colour)
