-- A tokenizer, a recursive-descent parser and an evaluator in the Either monad.
module Main where

import Data.Char (isDigit, isSpace, isAlpha)
import Data.List (intercalate)

data Token = TNum Int | TOp Char | TLParen | TRParen | TIdent String
  deriving (Show, Eq)

data Expr = Num Int
          | Var String
          | BinOp Char Expr Expr
          | Let String Expr Expr
  deriving Show

tokenize :: String -> Either String [Token]
tokenize [] = Right []
tokenize (c:cs)
  | isSpace c = tokenize cs
  | isDigit c = let (ds, rest) = span isDigit (c:cs)
                in fmap (TNum (read ds) :) (tokenize rest)
  | isAlpha c = let (w, rest) = span isAlpha (c:cs)
                in fmap (TIdent w :) (tokenize rest)
  | c `elem` "+-*/=" = fmap (TOp c :) (tokenize cs)
  | c == '(' = fmap (TLParen :) (tokenize cs)
  | c == ')' = fmap (TRParen :) (tokenize cs)
  | otherwise = Left ("bad character " ++ show c)

-- expr := 'let' ident '=' expr 'in' expr | term (('+'|'-') term)*
parseExpr :: [Token] -> Either String (Expr, [Token])
parseExpr (TIdent "let" : TIdent v : TOp '=' : ts) = do
  (e1, ts1) <- parseExpr ts
  case ts1 of
    (TIdent "in" : ts2) -> do
      (e2, ts3) <- parseExpr ts2
      return (Let v e1 e2, ts3)
    _ -> Left "expected in"
parseExpr ts = do
  (t, rest) <- parseTerm ts
  loop t rest
  where
    loop acc (TOp o : rest) | o `elem` "+-" = do
      (t, rest') <- parseTerm rest
      loop (BinOp o acc t) rest'
    loop acc rest = Right (acc, rest)

parseTerm :: [Token] -> Either String (Expr, [Token])
parseTerm ts = do
  (f, rest) <- parseFactor ts
  loop f rest
  where
    loop acc (TOp o : rest) | o `elem` "*/" = do
      (f, rest') <- parseFactor rest
      loop (BinOp o acc f) rest'
    loop acc rest = Right (acc, rest)

parseFactor :: [Token] -> Either String (Expr, [Token])
parseFactor (TNum n : rest) = Right (Num n, rest)
parseFactor (TIdent v : rest) = Right (Var v, rest)
parseFactor (TOp '-' : rest) = do
  (f, rest') <- parseFactor rest
  return (BinOp '-' (Num 0) f, rest')
parseFactor (TLParen : rest) = do
  (e, rest') <- parseExpr rest
  case rest' of
    (TRParen : rest'') -> Right (e, rest'')
    _ -> Left "expected )"
parseFactor ts = Left ("unexpected " ++ take 20 (show ts))

eval :: [(String, Int)] -> Expr -> Either String Int
eval _ (Num n) = Right n
eval env (Var v) = maybe (Left ("unbound " ++ v)) Right (lookup v env)
eval env (Let v e1 e2) = do
  x <- eval env e1
  eval ((v, x) : env) e2
eval env (BinOp o a b) = do
  x <- eval env a
  y <- eval env b
  case o of
    '+' -> Right (x + y)
    '-' -> Right (x - y)
    '*' -> Right (x * y)
    '/' -> if y == 0 then Left "division by zero" else Right (x `div` y)
    _ -> Left "bad operator"

run :: String -> String
run s = case tokenize s >>= parseExpr of
  Left err -> "error: " ++ err
  Right (e, []) -> either ("error: " ++) show (eval [] e)
  Right (_, rest) -> "error: trailing " ++ show (length rest) ++ " tokens"

main :: IO ()
main = do
  let inputs = [ "1 + 2 * 3", "(1 + 2) * 3", "let x = 5 in x * x - 1"
               , "10 / (5 - 5)", "let y = 2 in let z = y * y in z + y", "7 - -3"
               , "2 $ 3", "(1 + 2", "a + 1", "100 / 7 / 2" ]
  mapM_ (putStrLn . run) inputs
  print (tokenize "x + 12")
  putStrLn (intercalate ", " (map run ["1", "2*2"]))
