-- A tokenizer, a shunting-yard converter and an RPN evaluator: as-patterns
-- and guards in a tokenizer, local definitions in where and let under case
-- alternatives, user operators with fixities (one of them --> beginning with
-- two dashes), a lambda with a nested do and case over several lines.
module Main where

import Data.Char (isDigit, isSpace, isAlpha)
import qualified Data.List as L
import Data.Maybe hiding (fromJust)

-- A tokenizer and RPN calculator with a shunting-yard converter.

data Token = TNum Int | TOp Char | TLParen | TRParen | TIdent String
  deriving (Show, Eq)

infixl 1 |>
(|>) :: a -> (a -> b) -> b
x |> f = f x

infixr 0 -->
(-->) :: Bool -> Bool -> Bool
a --> b = not a || b

tokenize :: String -> [Token]
tokenize [] = []
tokenize s@(c:cs)
  | isSpace c = tokenize cs
  | isDigit c = let (ds, rest) = span isDigit s
                in TNum (read ds) : tokenize rest
  | isAlpha c = let (w, rest) = span isAlpha s in TIdent w : tokenize rest
  | c == '(' = TLParen : tokenize cs
  | c == ')' = TRParen : tokenize cs
  | c `elem` "+-*/^" = TOp c : tokenize cs
  | otherwise = error ("bad char " ++ [c])

prec :: Char -> Int
prec '^' = 3
prec c | c `elem` "*/" = 2
       | c `elem` "+-" = 1
prec _ = 0

rightAssoc :: Char -> Bool
rightAssoc = (== '^')

toRPN :: [Token] -> [Token]
toRPN = go [] []
  where
    go out ops [] = reverse out ++ ops
    go out ops (t:ts) = case t of
      TNum _ -> go (t : out) ops ts
      TIdent _ -> go (t : out) ops ts
      TOp o ->
        let (popped, rest) = span shouldPop ops
            shouldPop (TOp p) = prec p > prec o
                             || (prec p == prec o && not (rightAssoc o))
            shouldPop _ = False
        in go (reverse popped ++ out) (TOp o : rest) ts
      TLParen -> go out (TLParen : ops) ts
      TRParen ->
        let (popped, rest) = break (== TLParen) ops
        in go (reverse popped ++ out) (drop 1 rest) ts

evalRPN :: [(String, Int)] -> [Token] -> Either String Int
evalRPN env = go []
  where
    go [x] [] = Right x
    go st [] = Left ("stack: " ++ show (length st))
    go st (TNum n : ts) = go (n : st) ts
    go st (TIdent v : ts) = case lookup v env of
      Just n -> go (n : st) ts
      Nothing -> Left ("unbound " ++ v)
    go (b:a:st) (TOp o : ts)
      | o == '/' && b == 0 = Left "divide by zero"
      | otherwise = go (apply o a b : st) ts
    go _ (t : _) = Left ("underflow at " ++ show t)
    apply '+' = (+)
    apply '-' = (-)
    apply '*' = (*)
    apply '/' = div
    apply '^' = (^)
    apply c = error [c]

showTok :: Token -> String
showTok (TNum n) = show n
showTok (TOp c) = [c]
showTok (TIdent s) = s
showTok TLParen = "("
showTok TRParen = ")"

main :: IO ()
main = do
  let env = [("x", 5), ("y", -3)]
      exprs = [ "1 + 2 * 3"
              , "(1 + 2) * 3"
              , "2 ^ 3 ^ 2"
              , "100 / 7 / 2"
              , "x * x - y"
              , "10 / (x - 5)"
              , "z + 1"
              , "8 - 3 - 2"
              ]
  mapM_ (\e -> do
           let rpn = toRPN (tokenize e)
           putStrLn (e ++ "  =>  " ++ unwords (map showTok rpn))
           case evalRPN env rpn of
             Left err -> putStrLn ("  error: " ++ err)
             Right v
               | v < 0 -> putStrLn ("  negative " ++ show v)
               | otherwise -> putStrLn ("  = " ++ show v)) exprs
  print (True --> False, False --> undefined, [1,2,3] |> map (*2) |> sum)
  print (L.sort (map (subtract 1) [3,1,2]), L.nub [1,1,2], isJust (Just 'a'), maybe 0 (+1) (Just 2))
