-- Source text to tokens; `#` starts a comment to the end of the line.
module Lexer (Token(..), tokenize) where

import Data.Char (isAlpha, isAlphaNum, isDigit, isSpace, ord)

data Token = TNum Int | TId String | TKey String | TSym String
  deriving (Eq, Show)

keywords :: [String]
keywords = ["while", "if", "else", "print"]

tokenize :: String -> [Token]
tokenize [] = []
tokenize s@(c : cs)
  | isSpace c = tokenize cs
  | c == '#' = tokenize (dropWhile (/= '\n') cs)
  | isDigit c = let (ds, rest) = span isDigit s in TNum (number ds) : tokenize rest
  | isAlpha c = let (w, rest) = span isAlphaNum s in word w : tokenize rest
  | otherwise = case cs of
      (d : rest) | [c, d] `elem` pairs -> TSym [c, d] : tokenize rest
      _ -> TSym [c] : tokenize cs
  where
    pairs = ["<=", ">=", "==", "!=", "&&", "||"]
    word w
      | w `elem` keywords = TKey w
      | otherwise = TId w

number :: String -> Int
number = foldl (\n d -> 10 * n + ord d - ord '0') 0
