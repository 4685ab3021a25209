-- An evaluator class whose results are in the Either monad, an instance
-- for lists through the elements' instance, and a simplifier without a
-- signature whose where-bound helper is inferred alongside it.
module Main where

data Expr = Num Int | Add Expr Expr | Neg Expr | Var String deriving (Show, Eq)

class Eval e where
  eval :: [(String, Int)] -> e -> Either String Int

instance Eval Expr where
  eval _ (Num n) = Right n
  eval env (Add a b) = do
    x <- eval env a
    y <- eval env b
    return (x + y)
  eval env (Neg e) = fmap negate (eval env e)
  eval env (Var v) = maybe (Left ("unbound " ++ v)) Right (lookup v env)

instance Eval e => Eval [e] where
  eval env es = fmap sum (mapM (eval env) es)

simplify e = case e of
  Add a b -> combine (simplify a) (simplify b)
  Neg (Neg x) -> simplify x
  Neg x -> Neg (simplify x)
  _ -> e
  where combine (Num 0) y = y
        combine x (Num 0) = x
        combine (Num a) (Num b) = Num (a + b)
        combine x y = Add x y

main :: IO ()
main = do
  let env = [("x", 5)]
  print (eval env (Add (Num 1) (Neg (Var "x"))))
  print (eval env [Num 1, Var "y"], eval env [Num 2, Num 3])
  print (map simplify [Add (Num 0) (Var "x"), Neg (Neg (Add (Num 2) (Num 3))), Add (Var "a") (Neg (Num 0))])
  print (either length id (eval [] (Var "q")))
