module Main where

import Data.Char (isDigit, isSpace, isAlpha)

-- Hand-written Read and Show instances with readsPrec, readParen, lex
-- and showsPrec, for a small expression type and a colour type, read
-- back from their shown text.

data Colour = RGB Int Int Int | Named String deriving Eq

instance Show Colour where
  showsPrec d (RGB r g b) = showParen (d > 10) (showString "rgb " . showsPrec 11 r . showChar ' ' . showsPrec 11 g . showChar ' ' . showsPrec 11 b)
  showsPrec _ (Named n) = showChar '#' . showString n

instance Read Colour where
  readsPrec d s = readParen (d > 10) (\t -> [ (RGB r g b, u) | ("rgb", t1) <- lex t, (r, t2) <- readsPrec 11 t1, (g, t3) <- readsPrec 11 t2, (b, u) <- readsPrec 11 t3 ]) s
               ++ [ (Named n, u) | ('#' : t) <- [dropWhile isSpace s], let (n, u) = span isAlpha t, not (null n) ]

data Term = Lit Int | Add Term Term | Mul Term Term deriving Eq

instance Show Term where
  showsPrec _ (Lit n) = shows n
  showsPrec d (Add a b) = showParen (d > 6) (showsPrec 6 a . showString " + " . showsPrec 7 b)
  showsPrec d (Mul a b) = showParen (d > 7) (showsPrec 7 a . showString " * " . showsPrec 8 b)

-- Reads sums of products with the usual precedences, left to right.
instance Read Term where
  readsPrec _ = sumP
    where
      sumP s = [ r | (t, rest) <- prodP s, r <- moreSum t rest ]
      moreSum acc s = (acc, s) : [ r | ("+", t) <- lex s, (p, u) <- prodP t, r <- moreSum (Add acc p) u ]
      prodP s = [ r | (t, rest) <- atom s, r <- moreProd t rest ]
      moreProd acc s = (acc, s) : [ r | ("*", t) <- lex s, (a, u) <- atom t, r <- moreProd (Mul acc a) u ]
      atom s = [ (Lit (read n), t) | (n, t) <- lex s, not (null n), all isDigit n ]
            ++ [ (e, u) | ("(", t) <- lex s, (e, t') <- sumP t, (")", u) <- lex t' ]

eval :: Term -> Int
eval (Lit n) = n
eval (Add a b) = eval a + eval b
eval (Mul a b) = eval a * eval b

parseFull :: String -> Maybe Term
parseFull s = case [ t | (t, rest) <- reads s, all isSpace rest ] of
  [t] -> Just t
  _ -> Nothing

main :: IO ()
main = do
  let cs = [RGB 255 0 (-1), Named "teal", RGB 1 2 3]
  print cs
  print (Just (RGB 1 2 3))
  print (read (show cs) == cs)
  print (read "  ( rgb 9 8 7 ) " :: Colour)
  print (reads "#navy rest" :: [(Colour, String)])
  print (read "[#red,rgb (-2) 0 0]" :: [Colour])
  let exprs = ["1 + 2 * 3", "(1 + 2) * 3", "2 * (3 + 4) * 5", "10", "1 +", "((7))", "2 * 3 + 4 * 5 + 6"]
  mapM_ (\e -> putStrLn (e ++ " => " ++ maybe "no parse" (\t -> show t ++ " = " ++ show (eval t)) (parseFull e))) exprs
  let t = Mul (Add (Lit 1) (Lit 2)) (Add (Lit 3) (Mul (Lit 4) (Lit 5)))
  print t
  print (parseFull (show t) == Just t)
