module Main where

import Data.Char (isDigit, isAlpha, isAlphaNum, isSpace)
import qualified Data.Map as Map
import Data.List (intercalate)
import Text.Printf (printf)
import Control.Monad (foldM)

-- A calculator language read from standard input: assignments and
-- expressions with + - * / % ^, parentheses, unary minus and variables,
-- tokenised, parsed by recursive descent and evaluated with errors.

data Token = TNum Int | TName String | TOp Char | TLParen | TRParen | TAssign
  deriving (Show, Eq)

data Expr = Num Int | Var String | Neg Expr | Bin Char Expr Expr
  deriving Show

data Stmt = Assign String Expr | Print Expr
  deriving Show

tokenize :: String -> Either String [Token]
tokenize [] = Right []
tokenize (c : cs)
  | isSpace c = tokenize cs
  | isDigit c = let (ds, rest) = span isDigit (c : cs) in fmap (TNum (read ds) :) (tokenize rest)
  | isAlpha c = let (name, rest) = span isAlphaNum (c : cs) in fmap (TName name :) (tokenize rest)
  | c `elem` "+-*/%^" = fmap (TOp c :) (tokenize cs)
  | c == '(' = fmap (TLParen :) (tokenize cs)
  | c == ')' = fmap (TRParen :) (tokenize cs)
  | c == '=' = fmap (TAssign :) (tokenize cs)
  | otherwise = Left ("unexpected character " ++ show c)

type Parser a = [Token] -> Either String (a, [Token])

statement :: [Token] -> Either String Stmt
statement (TName v : TAssign : rest) = do
  (e, left) <- expr rest
  if null left then Right (Assign v e) else Left ("extra input " ++ show (head left))
statement ts = do
  (e, left) <- expr ts
  if null left then Right (Print e) else Left ("extra input " ++ show (head left))

-- expr := term (('+'|'-') term)*
expr :: Parser Expr
expr ts = term ts >>= uncurry (loop "+-" term)

term :: Parser Expr
term ts = power ts >>= uncurry (loop "*/%" power)

loop :: String -> Parser Expr -> Expr -> [Token] -> Either String (Expr, [Token])
loop ops next acc (TOp o : rest)
  | o `elem` ops = do
      (rhs, left) <- next rest
      loop ops next (Bin o acc rhs) left
loop _ _ acc ts = Right (acc, ts)

-- power := unary ('^' power)?   (right associative)
power :: Parser Expr
power ts = do
  (base, rest) <- unary ts
  case rest of
    (TOp '^' : more) -> do
      (ex, left) <- power more
      return (Bin '^' base ex, left)
    _ -> return (base, rest)

unary :: Parser Expr
unary (TOp '-' : rest) = do
  (e, left) <- unary rest
  return (Neg e, left)
unary ts = atom ts

atom :: Parser Expr
atom (TNum n : rest) = Right (Num n, rest)
atom (TName v : rest) = Right (Var v, rest)
atom (TLParen : rest) = do
  (e, left) <- expr rest
  case left of
    (TRParen : more) -> Right (e, more)
    _ -> Left "missing )"
atom (t : _) = Left ("unexpected " ++ show t)
atom [] = Left "unexpected end of line"

type Env = Map.Map String Int

eval :: Env -> Expr -> Either String Int
eval _ (Num n) = Right n
eval env (Var v) = maybe (Left ("unknown variable " ++ v)) Right (Map.lookup v env)
eval env (Neg e) = fmap negate (eval env e)
eval env (Bin o a b) = do
  x <- eval env a
  y <- eval env b
  case o of
    '+' -> Right (x + y)
    '-' -> Right (x - y)
    '*' -> Right (x * y)
    '/' -> if y == 0 then Left "division by zero" else Right (x `div` y)
    '%' -> if y == 0 then Left "division by zero" else Right (x `mod` y)
    '^' -> if y < 0 then Left "negative exponent" else Right (x ^ y)
    _ -> Left ("bad operator " ++ [o])

run :: Env -> (Int, String) -> IO Env
run env (n, line)
  | all isSpace line = return env
  | otherwise =
      case tokenize line >>= statement of
        Left err -> say n ("error: " ++ err) >> return env
        Right (Assign v e) -> case eval env e of
          Left err -> say n ("error: " ++ err) >> return env
          Right x -> say n (assigned v x) >> return (Map.insert v x env)
        Right (Print e) -> case eval env e of
          Left err -> say n ("error: " ++ err) >> return env
          Right x -> say n (show x) >> return env

say :: Int -> String -> IO ()
say n msg = putStrLn (replicate (2 - length (show n)) ' ' ++ show n ++ ": " ++ msg)

assigned :: String -> Int -> String
assigned v x = v ++ " = " ++ show x

main :: IO ()
main = do
  input <- getContents
  env <- foldM run Map.empty (zip [1 ..] (lines input))
  printf "%d variables: %s\n" (Map.size env) (intercalate ", " [k ++ "=" ++ show v | (k, v) <- Map.toList env])
