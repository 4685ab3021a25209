-- An expression evaluator with a class for pretty printing and one for
-- evaluation, derived Show with negative literals and nested constructors.
module Main where

data Expr = Lit Int
          | Neg Expr
          | Add Expr Expr
          | Mul Expr Expr
          | Var String
          | Let String Expr Expr
          deriving (Show, Eq, Ord)

class Pretty a where
  pretty :: a -> String
  prettyPrec :: Int -> a -> String
  pretty = prettyPrec 0
  prettyPrec _ = pretty

class Pretty a => Doc a where
  doc :: a -> [String]
  doc x = [pretty x]

instance Pretty Expr where
  prettyPrec _ (Lit n) | n < 0 = "(" ++ show n ++ ")"
                       | otherwise = show n
  prettyPrec _ (Var v) = v
  prettyPrec p (Neg e) = paren (p > 9) ("-" ++ prettyPrec 10 e)
  prettyPrec p (Add a b) = paren (p > 6) (prettyPrec 6 a ++ " + " ++ prettyPrec 7 b)
  prettyPrec p (Mul a b) = paren (p > 7) (prettyPrec 7 a ++ " * " ++ prettyPrec 8 b)
  prettyPrec p (Let v e b) = paren (p > 0) ("let " ++ v ++ " = " ++ pretty e ++ " in " ++ pretty b)

instance Doc Expr

instance Pretty a => Pretty [a] where
  pretty xs = "[" ++ concatMap (\x -> pretty x ++ ";") xs ++ "]"

instance (Pretty a, Pretty b) => Pretty (a, b) where
  pretty (a, b) = "<" ++ pretty a ++ "|" ++ pretty b ++ ">"

instance Pretty Int where
  pretty = show

instance Pretty Bool where
  prettyPrec _ True = "yes"
  prettyPrec _ False = "no"

paren :: Bool -> String -> String
paren True s = "(" ++ s ++ ")"
paren False s = s

type Env = [(String, Int)]

eval :: Env -> Expr -> Maybe Int
eval _ (Lit n) = Just n
eval env (Var v) = lookup v env
eval env (Neg e) = fmap negate (eval env e)
eval env (Add a b) = binop (+) (eval env a) (eval env b)
eval env (Mul a b) = binop (*) (eval env a) (eval env b)
eval env (Let v e b) = case eval env e of
  Nothing -> Nothing
  Just x -> eval ((v, x) : env) b

binop :: (a -> b -> c) -> Maybe a -> Maybe b -> Maybe c
binop f (Just a) (Just b) = Just (f a b)
binop _ _ _ = Nothing

simplify :: Expr -> Expr
simplify (Add (Lit 0) e) = simplify e
simplify (Add e (Lit 0)) = simplify e
simplify (Mul (Lit 1) e) = simplify e
simplify (Mul e (Lit 1)) = simplify e
simplify (Mul (Lit 0) _) = Lit 0
simplify (Add a b) = Add (simplify a) (simplify b)
simplify (Mul a b) = Mul (simplify a) (simplify b)
simplify (Neg (Neg e)) = simplify e
simplify (Neg e) = Neg (simplify e)
simplify (Let v e b) = Let v (simplify e) (simplify b)
simplify e = e

exprs :: [Expr]
exprs =
  [ Add (Lit 1) (Mul (Lit 2) (Lit 3))
  , Mul (Add (Lit 1) (Lit 2)) (Lit (-3))
  , Neg (Neg (Add (Lit 0) (Var "x")))
  , Let "y" (Lit 5) (Mul (Var "y") (Add (Var "x") (Lit 1)))
  , Add (Var "z") (Lit 1)
  ]

main :: IO ()
main = do
  mapM_ print exprs
  mapM_ (putStrLn . pretty) exprs
  mapM_ (print . eval [("x", 10)]) exprs
  mapM_ (print . simplify) exprs
  print (map simplify exprs == exprs)
  print (compare (Lit 3) (Neg (Lit 3)), maximum exprs)
  putStrLn (pretty [(1 :: Int, True), (2, False)])
  mapM_ putStrLn (doc (Lit (-7)))
  print (Just (Lit (-2)))
  print [Left (-1), Right (Neg (Lit (-1)))]
  showsPrec 11 (-5 :: Int) "" `seq` putStrLn (showsPrec 11 (-5 :: Int) "")
