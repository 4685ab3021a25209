-- The stack machine: code in an array, variables in a map (0 until set),
-- and the numbers printed as its result.
module Machine (execute, steps) where

import Data.Array
import qualified Data.Map as M
import Compiler
import Syntax (apply)

execute :: [Instr] -> [Int]
execute = fst . runCode

-- How many instructions a run takes.
steps :: [Instr] -> Int
steps = snd . runCode

runCode :: [Instr] -> ([Int], Int)
runCode instrs = go 0 0 [] M.empty
  where
    code = listArray (0, length instrs - 1) instrs
    go count pc stack vars = count `seq` case (code ! pc, stack) of
      (Push k, _) -> go count' (pc + 1) (k : stack) vars
      (Load v, _) -> go count' (pc + 1) (M.findWithDefault 0 v vars : stack) vars
      (Store v, x : rest) -> x `seq` go count' (pc + 1) rest (M.insert v x vars)
      (Apply o, b : a : rest) -> let r = apply o a b in r `seq` go count' (pc + 1) (r : rest) vars
      (Negate, a : rest) -> go count' (pc + 1) (negate a : rest) vars
      (Invert, a : rest) -> go count' (pc + 1) ((if a == 0 then 1 else 0) : rest) vars
      (Jump a, _) -> go count' a stack vars
      (JumpIfZero a, x : rest) -> if x == 0 then go count' a rest vars else go count' (pc + 1) rest vars
      (Output, x : rest) -> let (out, n) = go count' (pc + 1) rest vars in (x : out, n)
      (Halt, _) -> ([], count')
      (i, _) -> error ("stack underflow at " ++ show i)
      where
        count' = count + 1
