module Lang.Eval (run, Outcome(..)) where

import qualified Data.Map as Map
import Lang.Syntax

data Outcome = Outcome { output :: [Int], finalVars :: [(Name, Int)], steps :: Int }
  deriving Show

type Env = Map.Map Name Int

eval :: Env -> Expr -> Either String Int
eval _ (Num n) = Right n
eval env (Var v) = maybe (Left ("unbound " ++ v)) Right (Map.lookup v env)
eval env (Neg e) = fmap negate (eval env e)
eval env (BinOp op a b) = do
  x <- eval env a
  y <- eval env b
  apply op x y
  where
    apply '+' x y = Right (x + y)
    apply '-' x y = Right (x - y)
    apply '*' x y = Right (x * y)
    apply '/' _ 0 = Left "division by zero"
    apply '/' x y = Right (x `div` y)
    apply '%' _ 0 = Left "division by zero"
    apply '%' x y = Right (x `mod` y)
    apply '<' x y = Right (if x < y then 1 else 0)
    apply c _ _ = Left ("bad operator " ++ [c])

exec :: (Env, [Int], Int) -> Stmt -> Either String (Env, [Int], Int)
exec (env, out, n) s
  | n > 10000 = Left "too many steps"
  | otherwise = case s of
      Assign v e -> do
        x <- eval env e
        return (Map.insert v x env, out, n + 1)
      PrintE e -> do
        x <- eval env e
        return (env, x : out, n + 1)
      While c body -> do
        x <- eval env c
        if x == 0
          then return (env, out, n + 1)
          else do
            st <- execAll (env, out, n + 1) body
            exec st s

execAll :: (Env, [Int], Int) -> [Stmt] -> Either String (Env, [Int], Int)
execAll st [] = Right st
execAll st (s : ss) = exec st s >>= \st' -> execAll st' ss

run :: [Stmt] -> Either String Outcome
run prog = do
  (env, out, n) <- execAll (Map.empty, [], 0) prog
  return Outcome { output = reverse out, finalVars = Map.toList env, steps = n }
