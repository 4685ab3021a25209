-- A parser combinator library written from scratch: a newtype over
-- list-of-successes functions with Functor, Applicative and Monad
-- instances, choice as a user operator with its fixity, chainl1 for left
-- associative operators, and an arithmetic evaluator on top. Also strict
-- fields, type synonyms with parameters, pattern binds that fail in the
-- Maybe and list monads, and a three-level class hierarchy of defaults.
module Main where

import Data.Char (isDigit, isSpace)

newtype Parser a = Parser (String -> [(a, String)])

parse :: Parser a -> String -> [(a, String)]
parse (Parser p) = p

instance Functor Parser where
  fmap f p = Parser (\s -> [(f a, r) | (a, r) <- parse p s])

instance Applicative Parser where
  pure x = Parser (\s -> [(x, s)])
  pf <*> pa = Parser (\s -> [(f a, r2) | (f, r1) <- parse pf s, (a, r2) <- parse pa r1])

instance Monad Parser where
  return = pure
  p >>= f = Parser (\s -> concat [parse (f a) r | (a, r) <- parse p s])

item :: Parser Char
item = Parser (\s -> case s of
                       [] -> []
                       (c:cs) -> [(c, cs)])

failP :: Parser a
failP = Parser (const [])

(<|>) :: Parser a -> Parser a -> Parser a
p <|> q = Parser (\s -> case parse p s of
                          [] -> parse q s
                          rs -> rs)
infixr 2 <|>

sat :: (Char -> Bool) -> Parser Char
sat ok = do
  c <- item
  if ok c then return c else failP

many1, many0 :: Parser a -> Parser [a]
many1 p = do { x <- p; xs <- many0 p; return (x : xs) }
many0 p = many1 p <|> return []

token :: Parser a -> Parser a
token p = do
  x <- p
  _ <- many0 (sat isSpace)
  return x

symbol :: Char -> Parser Char
symbol c = token (sat (== c))

number :: Parser Int
number = token (fmap read (many1 (sat isDigit)))

chainl1 :: Parser a -> Parser (a -> a -> a) -> Parser a
chainl1 p op = p >>= rest
  where rest a = (do f <- op
                     b <- p
                     rest (f a b))
                 <|> return a

expr, term, factor :: Parser Int
expr = term `chainl1` addop
  where addop = (symbol '+' >> return (+)) <|> (symbol '-' >> return (-))
term = factor `chainl1` mulop
  where mulop = do { _ <- symbol '*'; return (*) } <|> do { _ <- symbol '/'; return div }
factor = number <|> do
  _ <- symbol '('
  e <- expr
  _ <- symbol ')'
  return e
  <|> do { _ <- symbol '-'; fmap negate factor }

evaluate :: String -> Maybe Int
evaluate s = case parse (many0 (sat isSpace) >> expr) s of
  [(v, "")] -> Just v
  _ -> Nothing

data P = P !Int !Int deriving (Show, Eq, Ord)
type Pair a = (a, a)
type Table k = [(k, String)]

swapP :: Pair a -> Pair a
swapP (a, b) = (b, a)

firstJust :: Maybe [a] -> Maybe a
firstJust m = do
  (x:_) <- m
  return x

catJust :: [Maybe a] -> [a]
catJust ms = do
  Just x <- ms
  return x

class Named a where
  nameOf :: a -> String
class Named a => Greeter a where
  greet :: a -> String
  greet x = "hello " ++ nameOf x
class Greeter a => Loud a where
  shout :: a -> String
  shout x = greet x ++ "!"

data Dog = Dog
instance Named Dog where nameOf _ = "dog"
instance Greeter Dog
instance Loud Dog

yell :: Loud a => [a] -> [String]
yell = map (\x -> shout x ++ " (" ++ nameOf x ++ ")")

main :: IO ()
main = do
  print (map evaluate ["1 + 2 * 3", " (1 + 2) * 3", "10 / 3 - -4", "2 *", "((7))", "8 - 2 - 1"])
  print (P 1 2 < P 1 3, swapP (1, 2), (lookup 2 ([(1, "a"), (2, "b")] :: Table Int)))
  print (firstJust (Just []) :: Maybe Int, firstJust (Just "xy"), catJust [Just 1, Nothing, Just 3])
  print (yell [Dog, Dog])
  let sh x = show x ++ "!"
  print (sh 1, sh True, sh [Just 'x'])
  print (case (-3) of { -3 -> "m3"; _ -> "other" }, [c | c <- ['a' .. 'z'], c `elem` "aeiou"])
  print (any even [1, 3, 5], all odd [1, 3], or [], and [], 3 `elem` [1, 2, 3], concat [[1], [2, 3]])
  print (let go 0 acc = acc; go n acc = go (n - 1) (acc + n) in go 100 0)
  print (sum [1 .. 10], product [1 .. 10], length (show (2 ^ 28)), 2 ^ 28 - 1 + 2 ^ 28)
