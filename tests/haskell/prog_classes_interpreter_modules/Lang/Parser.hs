module Lang.Parser (Parser, runParser, program, expression) where

import Data.Char (isDigit, isAlpha, isSpace, isAlphaNum)
import Lang.Syntax

newtype Parser a = P (String -> Either String (a, String))

runParser :: Parser a -> String -> Either String a
runParser (P p) s = case p s of
  Left e -> Left e
  Right (a, rest) | all isSpace rest -> Right a
                  | otherwise -> Left ("unexpected " ++ take 5 rest)

instance Functor Parser where
  fmap f (P p) = P (\s -> case p s of
                            Left e -> Left e
                            Right (a, r) -> Right (f a, r))

instance Monad Parser where
  return a = P (\s -> Right (a, s))
  P p >>= k = P (\s -> case p s of
                         Left e -> Left e
                         Right (a, r) -> let P q = k a in q r)

failP :: String -> Parser a
failP msg = P (\s -> Left (msg ++ " at " ++ show (take 5 s)))

orElse :: Parser a -> Parser a -> Parser a
orElse (P p) (P q) = P (\s -> case p s of
                                Left _ -> q s
                                r -> r)

peek :: Parser (Maybe Char)
peek = P (\s -> Right (case s of { [] -> Nothing; (c : _) -> Just c }, s))

spaces :: Parser ()
spaces = P (\s -> Right ((), dropWhile isSpace s))

char :: Char -> Parser ()
char c = do
  spaces
  m <- peek
  if m == Just c then P (\s -> Right ((), tail s)) else failP ("expected " ++ [c])

takeWhileP :: (Char -> Bool) -> Parser String
takeWhileP ok = P (\s -> Right (span ok s))

many :: Parser a -> Parser [a]
many p = (do { x <- p; xs <- many p; return (x : xs) }) `orElse` return []

word :: Parser String
word = do
  spaces
  m <- peek
  case m of
    Just c | isAlpha c -> takeWhileP isAlphaNum
    _ -> failP "expected a name"

keyword :: String -> Parser ()
keyword k = do
  w <- word
  if w == k then return () else failP ("expected " ++ k)

atom :: Parser Expr
atom = do
  spaces
  m <- peek
  case m of
    Just c | isDigit c -> fmap (Num . read) (takeWhileP isDigit)
           | isAlpha c -> fmap Var word
           | c == '(' -> do { char '('; e <- expression; char ')'; return e }
           | c == '-' -> do { char '-'; fmap Neg atom }
    _ -> failP "expected an expression"

binary :: [Char] -> Parser Expr -> Parser Expr
binary ops next = next >>= rest
  where
    rest a = (do spaces
                 m <- peek
                 case m of
                   Just c | c `elem` ops -> do { char c; b <- next; rest (BinOp c a b) }
                   _ -> failP "no operator") `orElse` return a

expression :: Parser Expr
expression = binary "<" (binary "+-" (binary "*/%" atom))

statement :: Parser Stmt
statement = whileS `orElse` printS `orElse` assignS
  where
    whileS = do
      keyword "while"
      c <- expression
      char '{'
      body <- many statement
      char '}'
      return (While c body)
    printS = do
      keyword "print"
      e <- expression
      char ';'
      return (PrintE e)
    assignS = do
      v <- word
      char '='
      e <- expression
      char ';'
      return (Assign v e)

program :: Parser [Stmt]
program = many statement
