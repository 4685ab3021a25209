module Main where

import Text.Read (readMaybe, readEither)

data Colour = Red | Green | Blue deriving (Show, Read, Eq)

-- Reads each line as a number, keeping those that read.
total :: [String] -> (Int, [String])
total ls = foldr step (0, []) ls
  where
    step l (n, bad) = case readMaybe l of
      Just k -> (n + k, bad)
      Nothing -> (n, l : bad)

main :: IO ()
main = do
  print (readMaybe "42" :: Maybe Int)
  print (readMaybe "  -7  " :: Maybe Int)
  print (readMaybe "4x" :: Maybe Int)
  print (readMaybe "" :: Maybe Int)
  print (readMaybe "Blue" :: Maybe Colour, readMaybe "Purple" :: Maybe Colour)
  print (readMaybe "[(1,\"a\"),(2,\"b\")]" :: Maybe [(Int, String)])
  print (readEither "12" :: Either String Int)
  print (readEither "twelve" :: Either String Int)
  print (total ["1", "2", "three", "40", " 5 ", "6.5"])
