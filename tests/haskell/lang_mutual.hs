-- Mutual recursion across top-level and local bindings: an evaluator and a
-- printer that call each other through where-bound helpers and a guard's
-- where, local functions that call each other and capture a parameter, and
-- a run-time error raised from a where-bound default with its message.
module Main where

data E = N Int | Add E E | Neg E | Let String E E | V String deriving Show

eval :: [(String, Int)] -> E -> Int
eval env e = case e of
  N n -> n
  Add a b -> go a + go b
  Neg a -> negate (go a)
  Let x d b -> eval ((x, go d) : env) b
  V x -> maybe (error ("unbound " ++ x ++ " in " ++ render e)) id (lookup x env)
  where go = eval env

render :: E -> String
render e = case e of
  N n | n < 0 -> "(" ++ show n ++ ")"
      | otherwise -> show n
  Add a b -> paren (render a ++ " + " ++ render b)
  Neg a -> "-" ++ atom a
  Let x d b -> "let " ++ x ++ " = " ++ render d ++ " in " ++ render b ++ note
    where note = if eval [] (Let x d b) > 10 then " {big}" else ""
  V x -> x
  where paren s = "(" ++ s ++ ")"
        atom a@(N _) = render a
        atom a = paren (render a)

steps :: Int -> [String]
steps n = down n
  where down 0 = ["zero"]
        down k | even k = ("even " ++ show k) : up (k - 1)
               | otherwise = ("odd " ++ show k) : down (k - 1)
        up k = if k > n then [] else down k

main :: IO ()
main = do
  let prog = Let "x" (Add (N 4) (N 5)) (Add (V "x") (Neg (N (-3))))
  putStrLn (render prog)
  print (eval [] prog)
  putStrLn (render (Let "y" (N 1) (V "y")))
  print (steps 5)
  print (eval [] (Add (N 1) (V "zz")))
