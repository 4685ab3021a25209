-- Statements to the code of a stack machine; jumps go to labels, which are
-- then replaced by addresses.
module Compiler (Instr(..), compile) where

import qualified Data.Map as M
import Syntax

data Instr
  = Push Int
  | Load String
  | Store String
  | Apply Op
  | Negate
  | Invert
  | Jump Int
  | JumpIfZero Int
  | Output
  | Label Int
  | Halt
  deriving (Eq, Show)

compile :: [Stmt] -> [Instr]
compile ss = resolve (snd (stmts 0 ss) ++ [Halt])

-- The code of the statements from label n on, and the next free label.
stmts :: Int -> [Stmt] -> (Int, [Instr])
stmts n [] = (n, [])
stmts n (s : rest) = (n'', code ++ code')
  where
    (n', code) = stmt n s
    (n'', code') = stmts n' rest

stmt :: Int -> Stmt -> (Int, [Instr])
stmt n (Assign v e) = (n, expr e ++ [Store v])
stmt n (Print e) = (n, expr e ++ [Output])
stmt n (While c body) = (n', [Label n] ++ expr c ++ [JumpIfZero (n + 1)] ++ code ++ [Jump n, Label (n + 1)])
  where
    (n', code) = stmts (n + 2) body
stmt n (If c t []) = (n', expr c ++ [JumpIfZero n] ++ code ++ [Label n])
  where
    (n', code) = stmts (n + 1) t
stmt n (If c t e) = (n'', expr c ++ [JumpIfZero n] ++ codeT ++ [Jump (n + 1), Label n] ++ codeE ++ [Label (n + 1)])
  where
    (n', codeT) = stmts (n + 2) t
    (n'', codeE) = stmts n' e

expr :: Expr -> [Instr]
expr (Num k) = [Push k]
expr (Var v) = [Load v]
expr (Bin o a b) = expr a ++ expr b ++ [Apply o]
expr (Neg a) = expr a ++ [Negate]
expr (Not a) = expr a ++ [Invert]

-- Labels out, jumps to the address of the instruction after their label.
resolve :: [Instr] -> [Instr]
resolve code = map target (filter (not . isLabel) code)
  where
    addresses = M.fromList (place 0 code)
    place _ [] = []
    place a (Label l : rest) = (l, a) : place a rest
    place a (_ : rest) = place (a + 1) rest
    isLabel (Label _) = True
    isLabel _ = False
    address l = M.findWithDefault (error "no label") l addresses
    target (Jump l) = Jump (address l)
    target (JumpIfZero l) = JumpIfZero (address l)
    target i = i
