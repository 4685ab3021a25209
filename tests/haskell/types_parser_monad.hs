-- A parser newtype with hand-written Functor and Monad instances, a class
-- over type constructors with a superclass, and a polymorphic combinator
-- library used at several result types.
module Main where

import Data.Char (isDigit, isSpace, isAlpha)

newtype Parser a = Parser { runParser :: String -> [(a, String)] }

instance Functor Parser where
  fmap f (Parser p) = Parser (\s -> [ (f a, r) | (a, r) <- p s ])

instance Applicative Parser where
  pure a = Parser (\s -> [(a, s)])
  pf <*> pa = do { f <- pf; a <- pa; return (f a) }

instance Monad Parser where
  return a = Parser (\s -> [(a, s)])
  Parser p >>= f = Parser (\s -> concat [ runParser (f a) r | (a, r) <- p s ])

class Monad m => Alt m where
  none :: m a
  (<||>) :: m a -> m a -> m a
  many0 :: m a -> m [a]
  many1 :: m a -> m [a]
  many0 p = many1 p <||> return []
  many1 p = do { x <- p; xs <- many0 p; return (x : xs) }

instance Alt Parser where
  none = Parser (const [])
  Parser p <||> Parser q = Parser (\s -> case p s of
                                           [] -> q s
                                           rs -> rs)

instance Alt Maybe where
  none = Nothing
  Nothing <||> y = y
  x <||> _ = x

item :: Parser Char
item = Parser f
  where f [] = []
        f (c:cs) = [(c, cs)]

sat :: (Char -> Bool) -> Parser Char
sat p = do { c <- item; if p c then return c else none }

token :: Parser a -> Parser a
token p = do { x <- p; _ <- many0 (sat isSpace); return x }

symbol :: Char -> Parser Char
symbol c = token (sat (== c))

number :: Parser Int
number = token (fmap read (many1 (sat isDigit)))

ident :: Parser String
ident = token (many1 (sat isAlpha))

chainl1 :: Alt m => m a -> m (a -> a -> a) -> m a
chainl1 p op = p >>= rest
  where rest a = (do { f <- op; b <- p; rest (f a b) }) <||> return a

sepBy :: Alt m => m a -> m b -> m [a]
sepBy p s = sepBy1 p s <||> return []

sepBy1 :: Alt m => m a -> m b -> m [a]
sepBy1 p s = do
  x <- p
  xs <- many0 (s >> p)
  return (x : xs)

expr, term, factor :: Parser Int
expr = chainl1 term (addop)
  where addop = (symbol '+' >> return (+)) <||> (symbol '-' >> return (-))
term = chainl1 factor (symbol '*' >> return (*))
factor = number <||> do { _ <- symbol '('; e <- expr; _ <- symbol ')'; return e }
                <||> do { _ <- symbol '-'; fmap negate factor }

parse :: Parser a -> String -> Maybe a
parse p s = case runParser p s of
  [(a, "")] -> Just a
  _ -> Nothing

data Value = IntV Int | ListV [Value] | NameV String
  deriving (Show, Eq)

value :: Parser Value
value = fmap IntV expr
   <||> fmap NameV ident
   <||> do { _ <- symbol '['; vs <- sepBy value (symbol ','); _ <- symbol ']'; return (ListV vs) }

firstJust :: Alt m => [m a] -> m a
firstJust = foldr (<||>) none

main :: IO ()
main = do
  print (parse expr "1 + 2 * 3")
  print (parse expr "(1+2)*3 - 4")
  print (parse expr "-3 * -(2 + 1)")
  print (parse expr "2 *")
  print (parse value "[1, foo, [2*3, bar], []]")
  print (parse value "[1,")
  print (parse (sepBy number (symbol ';')) "1; 2; 3")
  print (firstJust [Nothing, Just 3, Just (4 :: Int)])
  print (firstJust [] :: Maybe Bool)
  print (fmap length (parse (many0 (symbol 'a')) "a a a"))
