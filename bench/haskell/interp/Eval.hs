-- The statements run directly over the syntax, to check the machine.
module Eval (evaluate) where

import qualified Data.Map as M
import Syntax

type Store = M.Map String Int

evaluate :: [Stmt] -> [Int]
evaluate ss = fst (block ss M.empty)

block :: [Stmt] -> Store -> ([Int], Store)
block [] store = ([], store)
block (s : rest) store = (out ++ out', store'')
  where
    (out, store') = stmt s store
    (out', store'') = block rest store'

stmt :: Stmt -> Store -> ([Int], Store)
stmt (Assign v e) store = let x = value e store in x `seq` ([], M.insert v x store)
stmt (Print e) store = ([value e store], store)
stmt w@(While c body) store
  | value c store == 0 = ([], store)
  | otherwise = (out ++ out', store'')
  where
    (out, store') = block body store
    (out', store'') = stmt w store'
stmt (If c t e) store
  | value c store /= 0 = block t store
  | otherwise = block e store

value :: Expr -> Store -> Int
value (Num k) _ = k
value (Var v) store = M.findWithDefault 0 v store
value (Bin o a b) store = apply o (value a store) (value b store)
value (Neg a) store = negate (value a store)
value (Not a) store = if value a store == 0 then 1 else 0
