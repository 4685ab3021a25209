module Lang.Syntax
  ( Expr(..)
  , Stmt(..)
  , Name
  , vars
  ) where

import Data.List (nub)

type Name = String

data Expr = Num Int
          | Var Name
          | BinOp Char Expr Expr
          | Neg Expr
          deriving (Eq, Show)

data Stmt = Assign Name Expr
          | PrintE Expr
          | While Expr [Stmt]
          deriving (Eq, Show)

vars :: [Stmt] -> [Name]
vars = nub . concatMap stmt
  where
    stmt (Assign v e) = v : expr e
    stmt (PrintE e) = expr e
    stmt (While c body) = expr c ++ concatMap stmt body
    expr (Num _) = []
    expr (Var v) = [v]
    expr (BinOp _ a b) = expr a ++ expr b
    expr (Neg e) = expr e
