-- Control.Applicative: a parser with Functor, Applicative and Alternative
-- instances read through some, many, optional, <*, *> and <$; and
-- Alternative and the lifting functions on Maybe, lists and Either.
module Main where

import Control.Applicative
import Data.Char (isDigit, isSpace, isAlpha)

-- A parser over a string, with Functor, Applicative and Alternative
-- instances, and the numbers and lists that some, many and optional read.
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

instance Alternative Parser where
  empty = Parser (const Nothing)
  Parser p <|> Parser q = Parser $ \s -> case p s of
    Nothing -> q s
    r -> r

satisfy :: (Char -> Bool) -> Parser Char
satisfy ok = Parser $ \s -> case s of
  (c : cs) | ok c -> Just (c, cs)
  _ -> Nothing

char :: Char -> Parser Char
char c = satisfy (== c)

spaces :: Parser ()
spaces = () <$ many (satisfy isSpace)

token :: Parser a -> Parser a
token p = p <* spaces

number :: Parser Int
number = token (read <$> some (satisfy isDigit))

signed :: Parser Int
signed = (\s n -> maybe n (const (negate n)) s) <$> optional (char '-') <*> number

list :: Parser [Int]
list = token (char '[') *> ((:) <$> signed <*> many (token (char ',') *> signed) <|> pure []) <* token (char ']')

word :: Parser String
word = token (some (satisfy isAlpha))

pair :: Parser (String, [Int])
pair = liftA2 (,) word list

main :: IO ()
main = do
  print (runParser list "[1, 2 ,-3]rest")
  print (runParser list "[ ]")
  print (runParser list "[1,]")
  print (runParser pair "xs [4,5] tail")
  print (runParser (many (token word)) "a bc def 12")
  print (runParser (some number) "x")
  print (Just 1 <|> Just 2, Nothing <|> Just (3 :: Int), empty :: Maybe Int)
  print ([1, 2] <|> [3 :: Int], liftA2 (+) [1, 2] [10, 20 :: Int])
  print (liftA3 (,,) (Just 'a') (Just True) (Just "s"), liftA succ (Just 'y'))
  print (Just 5 <**> Just (subtract 1 :: Int -> Int), Just 1 <* Just 'x', Just 'x' *> Just (2 :: Int))
  print (optional Nothing :: Maybe (Maybe Int), optional [1, 2 :: Int])
  print (pure 4 :: [Int], (+ 1) <$> Right 3 :: Either String Int, 'z' <$ Just True)
