-- Tokens to statements, by parser combinators over the token list.
module Parser (parseProgram) where

import Lexer
import Syntax

newtype Parser a = Parser ([Token] -> Maybe (a, [Token]))

runParser :: Parser a -> [Token] -> Maybe (a, [Token])
runParser (Parser p) = p

instance Functor Parser where
  fmap f p = Parser (\ts -> case runParser p ts of
    Nothing -> Nothing
    Just (a, rest) -> Just (f a, rest))

instance Monad Parser where
  return a = Parser (\ts -> Just (a, ts))
  p >>= f = Parser (\ts -> case runParser p ts of
    Nothing -> Nothing
    Just (a, rest) -> runParser (f a) rest)

infixr 1 +++

-- The first parser's result, or the second's where the first fails.
(+++) :: Parser a -> Parser a -> Parser a
p +++ q = Parser (\ts -> case runParser p ts of
  Nothing -> runParser q ts
  result -> result)

failure :: Parser a
failure = Parser (const Nothing)

next :: (Token -> Maybe a) -> Parser a
next f = Parser take1
  where
    take1 (t : ts) = case f t of
      Just a -> Just (a, ts)
      Nothing -> Nothing
    take1 [] = Nothing

sym :: String -> Parser ()
sym s = next (\t -> if t == TSym s then Just () else Nothing)

key :: String -> Parser ()
key k = next (\t -> if t == TKey k then Just () else Nothing)

many :: Parser a -> Parser [a]
many p = (do x <- p; xs <- many p; return (x : xs)) +++ return []

-- Binary operators by levels, loosest first; each level groups to the left.
levels :: [[(String, Op)]]
levels =
  [ [("||", Either)],
    [("&&", Both)],
    [("==", Equal), ("!=", NotEqual)],
    [("<", Lt), ("<=", Le), (">", Gt), (">=", Ge)],
    [("+", Add), ("-", Sub)],
    [("*", Mul), ("/", Div), ("%", Mod)]
  ]

expr :: Parser Expr
expr = level levels

level :: [[(String, Op)]] -> Parser Expr
level [] = unary
level (ops : tighter) = level tighter >>= more
  where
    more left = (do o <- operator; right <- level tighter; more (Bin o left right)) +++ return left
    operator = foldr (+++) failure [sym s >> return o | (s, o) <- ops]

unary :: Parser Expr
unary = (sym "-" >> fmap Neg unary) +++ (sym "!" >> fmap Not unary) +++ atom

atom :: Parser Expr
atom = literal +++ variable +++ (sym "(" >> expr >>= \e -> sym ")" >> return e)
  where
    literal = next (\t -> case t of TNum n -> Just (Num n); _ -> Nothing)
    variable = fmap Var name

name :: Parser String
name = next (\t -> case t of TId v -> Just v; _ -> Nothing)

block :: Parser [Stmt]
block = do
  sym "{"
  ss <- many stmt
  sym "}"
  return ss

stmt :: Parser Stmt
stmt = assign +++ while +++ conditional +++ output
  where
    assign = do v <- name; sym "="; e <- expr; sym ";"; return (Assign v e)
    while = do key "while"; c <- expr; b <- block; return (While c b)
    conditional = do
      key "if"
      c <- expr
      t <- block
      e <- (key "else" >> block) +++ return []
      return (If c t e)
    output = do key "print"; e <- expr; sym ";"; return (Print e)

parseProgram :: String -> [Stmt]
parseProgram s = case runParser (many stmt) (tokenize s) of
  Just (p, []) -> p
  Just (_, rest) -> error ("cannot read from " ++ show (take 5 rest))
  Nothing -> error "cannot read the program"
