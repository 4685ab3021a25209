module Main where

-- Monads written for Applicative: return is left out, as pure gives it.

import Data.Char (isDigit, isSpace)

newtype Parser a = Parser { runParser :: String -> Maybe (a, String) }

-- The Monad instance comes before the Applicative one it relies on.
instance Monad Parser where
  Parser p >>= f = Parser $ \s -> case p s of
    Nothing -> Nothing
    Just (a, rest) -> runParser (f a) rest

instance Functor Parser where
  fmap f p = p >>= \a -> Parser (\s -> Just (f a, s))

instance Applicative Parser where
  pure x = Parser $ \s -> Just (x, s)
  pf <*> pa = do
    f <- pf
    a <- pa
    return (f a)

item :: Parser Char
item = Parser $ \s -> case s of
  [] -> Nothing
  (c : cs) -> Just (c, cs)

sat :: (Char -> Bool) -> Parser Char
sat p = do
  c <- item
  if p c then return c else Parser (const Nothing)

orElse :: Parser a -> Parser a -> Parser a
orElse (Parser p) (Parser q) = Parser $ \s -> maybe (q s) Just (p s)

many0 :: Parser a -> Parser [a]
many0 p = (do { x <- p; xs <- many0 p; return (x : xs) }) `orElse` return []

number :: Parser Int
number = do
  ds <- many0 (sat isDigit)
  if null ds then Parser (const Nothing) else return (read ds)

numbers :: Parser [Int]
numbers = many0 (number <* many0 (sat isSpace))

-- A writer whose log needs a class of its own: the instances' contexts
-- give what return = pure needs.
class Log w where
  none :: w
  both :: w -> w -> w

instance Log [a] where
  none = []
  both = (++)

newtype Writer w a = Writer (a, w)

runWriter :: Writer w a -> (a, w)
runWriter (Writer p) = p

instance Functor (Writer w) where
  fmap f (Writer (a, w)) = Writer (f a, w)

instance Log w => Applicative (Writer w) where
  pure a = Writer (a, none)
  Writer (f, v) <*> Writer (a, w) = Writer (f a, both v w)

instance Log w => Monad (Writer w) where
  Writer (a, w) >>= k = let Writer (b, w') = k a in Writer (b, both w w')

tell :: w -> Writer w ()
tell w = Writer ((), w)

collatz :: Int -> Writer [Int] Int
collatz 1 = do
  tell [1]
  return 0
collatz n = do
  tell [n]
  steps <- collatz (if even n then n `div` 2 else 3 * n + 1)
  return (steps + 1)

main :: IO ()
main = do
  print (runParser numbers "12 7 300 x")
  print (runParser (sat isDigit) "a")
  print (fst <$> runParser (return 'z' :: Parser Char) "")
  print (runWriter (collatz 6))
  print (runWriter (mapM (\x -> tell [x] >> return (x * x)) [1, 2, 3 :: Int]))
