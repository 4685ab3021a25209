-- The syntax of the little imperative language.
module Syntax (Expr(..), Op(..), Stmt(..), apply) where

data Op = Add | Sub | Mul | Div | Mod | Lt | Le | Gt | Ge | Equal | NotEqual | Both | Either
  deriving (Eq, Show)

data Expr
  = Num Int
  | Var String
  | Bin Op Expr Expr
  | Neg Expr
  | Not Expr
  deriving (Eq, Show)

data Stmt
  = Assign String Expr
  | While Expr [Stmt]
  | If Expr [Stmt] [Stmt]
  | Print Expr
  deriving Show

-- Truth is any number but 0; a comparison gives 1 or 0.  Division by 0
-- gives 0, so that every program runs to its end.
apply :: Op -> Int -> Int -> Int
apply Add a b = a + b
apply Sub a b = a - b
apply Mul a b = a * b
apply Div _ 0 = 0
apply Div a b = a `div` b
apply Mod _ 0 = 0
apply Mod a b = a `mod` b
apply Lt a b = truth (a < b)
apply Le a b = truth (a <= b)
apply Gt a b = truth (a > b)
apply Ge a b = truth (a >= b)
apply Equal a b = truth (a == b)
apply NotEqual a b = truth (a /= b)
apply Both a b = truth (a /= 0 && b /= 0)
apply Either a b = truth (a /= 0 || b /= 0)

truth :: Bool -> Int
truth True = 1
truth False = 0
