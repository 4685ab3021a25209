module Text.Token (Token(..), tokenize, showToken) where

import Data.Char (isDigit, isAlpha, isAlphaNum, isSpace)

data Token
  = TNum Int
  | TIdent String
  | TStr String
  | TSym String
  | TOpen Char
  | TClose Char
  deriving (Show, Eq)

symbolChars :: String
symbolChars = "+-*/=<>!&|:;,."

tokenize :: String -> Either String [Token]
tokenize = go 1
  where
    go :: Int -> String -> Either String [Token]
    go _ [] = Right []
    go ln ('\n' : cs) = go (ln + 1) cs
    go ln (c : cs)
      | isSpace c = go ln cs
    go ln ('-' : '-' : cs) = go ln (dropWhile (/= '\n') cs)
    go ln (c : cs)
      | isDigit c = let (ds, rest) = span isDigit (c : cs)
                    in cons (TNum (read ds)) (go ln rest)
      | isAlpha c || c == '_' =
          let (w, rest) = span (\x -> isAlphaNum x || x == '_' || x == '\'') (c : cs)
          in cons (TIdent w) (go ln rest)
      | c == '"' = case str cs of
          Just (s, rest) -> cons (TStr s) (go ln rest)
          Nothing -> Left ("line " ++ show ln ++ ": unterminated string")
      | c `elem` "([{" = cons (TOpen c) (go ln cs)
      | c `elem` ")]}" = cons (TClose c) (go ln cs)
      | c `elem` symbolChars =
          let (s, rest) = span (`elem` symbolChars) (c : cs)
          in cons (TSym s) (go ln rest)
      | otherwise = Left ("line " ++ show ln ++ ": unexpected " ++ show c)

    cons :: Token -> Either String [Token] -> Either String [Token]
    cons t (Right ts) = Right (t : ts)
    cons _ (Left e) = Left e

    str :: String -> Maybe (String, String)
    str ('"' : rest) = Just ("", rest)
    str ('\\' : e : rest) = do
      (s, r) <- str rest
      let ch = case e of { 'n' -> '\n'; 't' -> '\t'; other -> other }
      return (ch : s, r)
    str ('\n' : _) = Nothing
    str (ch : rest) = fmap (\(s, r) -> (ch : s, r)) (str rest)
    str [] = Nothing

showToken :: Token -> String
showToken (TNum n) = show n
showToken (TIdent s) = s
showToken (TStr s) = show s
showToken (TSym s) = s
showToken (TOpen c) = [c]
showToken (TClose c) = [c]
