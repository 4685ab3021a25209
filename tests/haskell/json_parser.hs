module Main where

-- A parser monad written for Applicative, parsing and printing JSON and arithmetic.

import Data.Char (isDigit, isSpace, isAlpha)
import Control.Monad (void)

newtype Parser a = Parser { runParser :: String -> Maybe (a, String) }

instance Functor Parser where
  fmap f (Parser p) = Parser $ \s -> case p s of
    Nothing -> Nothing
    Just (a, rest) -> Just (f a, rest)

instance Applicative Parser where
  pure x = Parser $ \s -> Just (x, s)
  Parser pf <*> Parser pa = Parser $ \s -> case pf s of
    Nothing -> Nothing
    Just (f, rest) -> case pa rest of
      Nothing -> Nothing
      Just (a, rest') -> Just (f a, rest')

instance Monad Parser where
  Parser p >>= f = Parser $ \s -> case p s of
    Nothing -> Nothing
    Just (a, rest) -> runParser (f a) rest

failP :: Parser a
failP = Parser (const Nothing)

item :: Parser Char
item = Parser $ \s -> case s of
  [] -> Nothing
  (c:cs) -> Just (c, cs)

sat :: (Char -> Bool) -> Parser Char
sat p = do
  c <- item
  if p c then return c else failP

(<|>) :: Parser a -> Parser a -> Parser a
Parser p <|> Parser q = Parser $ \s -> case p s of
  Nothing -> q s
  r -> r
infixl 3 <|>

many1 :: Parser a -> Parser [a]
many1 p = do { x <- p; xs <- many0 p; return (x:xs) }

many0 :: Parser a -> Parser [a]
many0 p = many1 p <|> pure []

spaces :: Parser ()
spaces = void (many0 (sat isSpace))

token :: Parser a -> Parser a
token p = p <* spaces

symbol :: Char -> Parser Char
symbol c = token (sat (== c))

number :: Parser Int
number = token (read <$> many1 (sat isDigit))

data JSON = JNull | JBool Bool | JNum Int | JStr String | JArr [JSON] | JObj [(String, JSON)]
  deriving (Show, Eq)

jsonP :: Parser JSON
jsonP = token $
      (JNull <$ keyword "null")
  <|> (JBool True <$ keyword "true")
  <|> (JBool False <$ keyword "false")
  <|> (JNum <$> number)
  <|> (JStr <$> stringLit)
  <|> (JArr <$> (symbol '[' *> sepBy jsonP (symbol ',') <* symbol ']'))
  <|> (JObj <$> (symbol '{' *> sepBy pair (symbol ',') <* symbol '}'))
  where
    pair = do
      k <- token stringLit
      _ <- symbol ':'
      v <- jsonP
      return (k, v)

keyword :: String -> Parser String
keyword = mapM (sat . (==))

stringLit :: Parser String
stringLit = sat (== '"') *> many0 (sat (/= '"')) <* sat (== '"')

sepBy :: Parser a -> Parser b -> Parser [a]
sepBy p sep = sepBy1 p sep <|> pure []

sepBy1 :: Parser a -> Parser b -> Parser [a]
sepBy1 p sep = (:) <$> p <*> many0 (sep *> p)

render :: JSON -> String
render JNull = "null"
render (JBool b) = if b then "true" else "false"
render (JNum n) = show n
render (JStr s) = show s
render (JArr xs) = "[" ++ commas (map render xs) ++ "]"
  where commas [] = ""
        commas ys = foldr1 (\a b -> a ++ "," ++ b) ys
render (JObj kvs) = "{" ++ go kvs ++ "}"
  where go [] = ""
        go [(k, v)] = show k ++ ":" ++ render v
        go ((k, v):rest) = show k ++ ":" ++ render v ++ "," ++ go rest

foldr1' :: (a -> a -> a) -> [a] -> a
foldr1' _ [] = error "empty"
foldr1' f xs = foldr1 f xs

expr :: Parser Int
expr = do
  t <- term
  rest t
  where
    rest acc = (do { _ <- symbol '+'; t <- term; rest (acc + t) })
           <|> (do { _ <- symbol '-'; t <- term; rest (acc - t) })
           <|> pure acc

term :: Parser Int
term = do
  f <- factor
  rest f
  where
    rest acc = (do { _ <- symbol '*'; f <- factor; rest (acc * f) }) <|> pure acc

factor :: Parser Int
factor = number <|> (symbol '(' *> expr <* symbol ')')

main :: IO ()
main = do
  let src = "{\"name\": \"brontel\", \"tags\": [1, 2, 3], \"ok\": true, \"none\": null, \"nested\": {\"a\": [ ]}}"
  case runParser (spaces *> jsonP) src of
    Just (j, "") -> do
      print j
      putStrLn (render j)
    other -> putStrLn ("parse failed: " ++ show other)
  print (runParser jsonP "[1, 2,")
  mapM_ (print . runParser expr) ["1 + 2 * 3", "(1 + 2) * 3 - 4", "2 * (3 + 4) * 5", "7 -"]
  print (fst <$> runParser (many1 (sat isAlpha)) "abc123")
