-- An interpreter for a small imperative language: a tokenizer with
-- guards over character classes, a parser monad over tokens written as a
-- newtype with Maybe inside, precedence levels folded by a local
-- recursive helper, and evaluation over an association list store with
-- mutual recursion between statements and loops.
module Main where

import Data.Char (isDigit, isAlpha, isSpace, isAlphaNum)
import Data.List (intercalate)

-- Tokens of a small imperative language.
data Token = TNum Int | TId String | TSym String | TKw String
  deriving (Show, Eq)

keywords :: [String]
keywords = ["while", "do", "end", "if", "then", "else", "print"]

tokenize :: String -> [Token]
tokenize [] = []
tokenize s@(c:cs)
  | isSpace c = tokenize cs
  | isDigit c = let (d, rest) = span isDigit s in TNum (read d) : tokenize rest
  | isAlpha c = let (w, rest) = span isAlphaNum s
                in (if w `elem` keywords then TKw w else TId w) : tokenize rest
  | c `elem` "<>=!:" , take 1 cs == "=" = TSym [c, '='] : tokenize (drop 1 cs)
  | otherwise = TSym [c] : tokenize cs

data Expr = Num Int | Var String | Bin String Expr Expr
  deriving Show
data Stmt = Assign String Expr | While Expr [Stmt] | If Expr [Stmt] [Stmt] | Print Expr
  deriving Show

-- A parser over tokens with Maybe for failure.
newtype P a = P { runP :: [Token] -> Maybe (a, [Token]) }

instance Functor P where
  fmap f (P p) = P $ \ts -> case p ts of
    Nothing -> Nothing
    Just (a, r) -> Just (f a, r)
instance Applicative P where
  pure a = P $ \ts -> Just (a, ts)
  P pf <*> P pa = P $ \ts -> case pf ts of
    Nothing -> Nothing
    Just (f, r) -> case pa r of
      Nothing -> Nothing
      Just (a, r') -> Just (f a, r')
instance Monad P where
  return = pure
  P p >>= k = P $ \ts -> case p ts of
    Nothing -> Nothing
    Just (a, r) -> runP (k a) r

orElse :: P a -> P a -> P a
orElse (P p) (P q) = P $ \ts -> maybe (q ts) Just (p ts)

next :: P Token
next = P $ \ts -> case ts of
  [] -> Nothing
  (t:r) -> Just (t, r)

expect :: Token -> P ()
expect t = do
  t' <- next
  if t == t' then return () else P (const Nothing)

peek :: P (Maybe Token)
peek = P $ \ts -> Just (case ts of { [] -> Nothing; (t:_) -> Just t }, ts)

stmts :: P [Stmt]
stmts = do
  mt <- peek
  case mt of
    Just (TKw k) | k `elem` ["end", "else"] -> return []
    Nothing -> return []
    _ -> do
      s <- stmt
      _ <- expect (TSym ";") `orElse` return ()
      rest <- stmts
      return (s : rest)

stmt :: P Stmt
stmt = do
  t <- next
  case t of
    TId v -> do { expect (TSym ":="); e <- expr; return (Assign v e) }
    TKw "while" -> do
      c <- expr
      expect (TKw "do")
      body <- stmts
      expect (TKw "end")
      return (While c body)
    TKw "if" -> do
      c <- expr
      expect (TKw "then")
      th <- stmts
      el <- (expect (TKw "else") >> stmts) `orElse` return []
      expect (TKw "end")
      return (If c th el)
    TKw "print" -> fmap Print expr
    _ -> P (const Nothing)

levels :: [[String]]
levels = [["<", "<=", ">", ">=", "==", "!="], ["+", "-"], ["*", "/", "%"]]

expr :: P Expr
expr = level levels
  where
    level [] = atom
    level (ops:more) = do
      l <- level more
      loop l
      where loop l = (do t <- next
                         case t of
                           TSym o | o `elem` ops -> do { r <- level more; loop (Bin o l r) }
                           _ -> P (const Nothing))
                     `orElse` return l
    atom = do
      t <- next
      case t of
        TNum n -> return (Num n)
        TId v -> return (Var v)
        TSym "(" -> do { e <- expr; expect (TSym ")"); return e }
        _ -> P (const Nothing)

-- Evaluation with an association list as the store.
type Store = [(String, Int)]

evalE :: Store -> Expr -> Int
evalE _ (Num n) = n
evalE st (Var v) = maybe (error ("unset " ++ v)) id (lookup v st)
evalE st (Bin o a b) = apply o (evalE st a) (evalE st b)
  where apply "+" = (+)
        apply "-" = (-)
        apply "*" = (*)
        apply "/" = div
        apply "%" = mod
        apply op = \x y -> fromEnum (cmp op x y)
        cmp "<" = (<)
        cmp "<=" = (<=)
        cmp ">" = (>)
        cmp ">=" = (>=)
        cmp "==" = (==)
        cmp _ = (/=)

exec :: [Stmt] -> Store -> ([String], Store)
exec [] st = ([], st)
exec (s:ss) st = let (out1, st1) = one s st
                     (out2, st2) = exec ss st1
                 in (out1 ++ out2, st2)
  where
    one (Assign v e) st' = ([], (v, evalE st' e) : filter ((/= v) . fst) st')
    one (Print e) st' = ([show (evalE st' e)], st')
    one w@(While c body) st'
      | evalE st' c /= 0 = let (o1, s1) = exec body st'
                               (o2, s2) = one w s1
                           in (o1 ++ o2, s2)
      | otherwise = ([], st')
    one (If c th el) st' = exec (if evalE st' c /= 0 then th else el) st'

program :: String
program = unlines
  [ "n := 10; a := 0; b := 1;"
  , "while n > 0 do"
  , "  print a;"
  , "  t := a + b; a := b; b := t;"
  , "  n := n - 1"
  , "end;"
  , "i := 1; s := 0;"
  , "while i <= 100 do"
  , "  if i % 3 == 0 then s := s + i else if i % 5 == 0 then s := s + i end end;"
  , "  i := i + 1"
  , "end;"
  , "print s;"
  , "print (2 + 3) * 4 - 10 / 3"
  ]

main :: IO ()
main = do
  let toks = tokenize program
  print (length toks, take 6 toks)
  case runP stmts toks of
    Just (prog, []) -> do
      putStrLn ("parsed " ++ show (length prog) ++ " statements")
      let (out, final) = exec prog []
      putStrLn (intercalate "," out)
      print (lookup "s" final, lookup "b" final)
    Just (_, rest) -> putStrLn ("left over: " ++ show (take 3 rest))
    Nothing -> putStrLn "parse error"
  print (fmap fst (runP expr (tokenize "1 + * 2")), fmap fst (runP expr (tokenize "x<y")))
