-- Constant folding and a few algebraic identities, bottom up.
module Optimise (optimise) where

import Syntax

optimise :: [Stmt] -> [Stmt]
optimise = concatMap stmt

stmt :: Stmt -> [Stmt]
stmt (Assign v e) = [Assign v (simplify e)]
stmt (While c b) = case simplify c of
  Num 0 -> []
  c' -> [While c' (optimise b)]
stmt (If c t e) = case simplify c of
  Num 0 -> optimise e
  Num _ -> optimise t
  c' -> [If c' (optimise t) (optimise e)]
stmt (Print e) = [Print (simplify e)]

simplify :: Expr -> Expr
simplify (Bin o a b) = fold o (simplify a) (simplify b)
simplify (Neg a) = case simplify a of
  Num n -> Num (negate n)
  Neg a' -> a'
  a' -> Neg a'
simplify (Not a) = case simplify a of
  Num n -> Num (if n == 0 then 1 else 0)
  a' -> Not a'
simplify e = e

fold :: Op -> Expr -> Expr -> Expr
fold o (Num a) (Num b) = Num (apply o a b)
fold Add (Num 0) e = e
fold Add e (Num 0) = e
fold Sub e (Num 0) = e
fold Mul (Num 1) e = e
fold Mul e (Num 1) = e
fold o a b = Bin o a b
