module Main where

import Data.Char (isDigit, isAlpha, isSpace)

-- A classifier over the characters of its input that leaves out one case:
-- the run stops at the first character none of its equations matches.

data Kind = Letter | Digit | Space deriving (Show, Eq)

classify :: Char -> Kind
classify c
  | isAlpha c = Letter
  | isDigit c = Digit
classify ' ' = Space
classify '\n' = Space

counts :: [Kind] -> (Int, Int, Int)
counts = foldr add (0, 0, 0)
  where add Letter (a, b, c) = (a + 1, b, c)
        add Digit (a, b, c) = (a, b + 1, c)
        add Space (a, b, c) = (a, b, c + 1)

main :: IO ()
main = do
  s <- getContents
  mapM_ (\l -> print (l, counts (map classify l))) (lines s)
