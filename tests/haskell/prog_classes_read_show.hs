module Main where

import Data.Char (isDigit)

-- a hand-written Read and Show for an infix type, with precedences
infixl 6 :+
infixl 7 :*
data E = L Int | E :+ E | E :* E | N E deriving Eq

instance Show E where
  showsPrec d (L n) = showsPrec d n
  showsPrec d (a :+ b) = showParen (d > 6) (showsPrec 6 a . showString " :+ " . showsPrec 7 b)
  showsPrec d (a :* b) = showParen (d > 7) (showsPrec 7 a . showString " :* " . showsPrec 8 b)
  showsPrec d (N e) = showParen (d > 10) (showString "N " . showsPrec 11 e)

instance Read E where
  readsPrec d r
    | d > 7 = atomE r
    | d > 6 = chain ":*" (:*) atomE r
    | otherwise = chain ":+" (:+) (chain ":*" (:*) atomE) r

-- operands separated by an operator, folded to the left
chain :: String -> (E -> E -> E) -> ReadS E -> ReadS E
chain op f operand r = [(foldl f a bs, u) | (a, t) <- operand r, (bs, u) <- rest t]
  where
    rest t = case [(b : bs, v) | (o, t') <- lex t, o == op, (b, u) <- operand t', (bs, v) <- rest u] of
      [] -> [([], t)]
      xs -> xs

atomE :: ReadS E
atomE r = [(L (read tok), t) | (tok, t) <- lex r, not (null tok), all isDigit tok]
  ++ [(L (negate (read tok)), t) | ("-", s) <- lex r, (tok, t) <- lex s, not (null tok), all isDigit tok]
  ++ [(N e, t) | ("N", s) <- lex r, (e, t) <- atomE s]
  ++ [(e, u) | ("(", s) <- lex r, (e, t) <- readsPrec 0 s, (")", u) <- lex t]

-- a temperature type whose Show and Read agree, negative values included
newtype Celsius = Celsius Int deriving (Eq, Ord)

instance Show Celsius where
  showsPrec d (Celsius n) = showParen (d > 10) (showString "Celsius " . showsPrec 11 n)

instance Read Celsius where
  readsPrec d = readParen (d > 10) (\r -> [(Celsius n, t) | ("Celsius", s) <- lex r, (n, t) <- readsPrec 11 s])

data Reading = Reading { place :: String, temp :: Celsius } deriving (Show, Read, Eq)

evalE :: E -> Int
evalE (L n) = n
evalE (a :+ b) = evalE a + evalE b
evalE (a :* b) = evalE a * evalE b
evalE (N e) = negate (evalE e)

main :: IO ()
main = do
  let e1 = L 1 :+ L 2 :* L 3
      e2 = (L 1 :+ L 2) :* N (L (-3))
      e3 = L 1 :+ (L 2 :+ L 3)
  print [e1, e2, e3]
  print (map evalE [e1, e2, e3])
  print (map (\e -> (read (show e) :: E) == e) [e1, e2, e3])
  print (Just e2, [N (L 4)])
  print (read "(1 :+ 2) :* 3" :: E, evalE (read "2 :* (3 :+ 4)"))
  print [Celsius 21, Celsius (-4)]
  print (read "[Celsius 3,Celsius (-7), (Celsius 0)]" :: [Celsius])
  let r = Reading { place = "pole", temp = Celsius (-30) }
  print r
  print (read (show r) == r, read "Reading {place = \"x\", temp = Celsius 5}" :: Reading)
  print (maximum [Celsius 3, Celsius (-1)], lex " :+ rest", lex "(x)")
