-- Propositional formulas to clausal form: each formula is read from a string,
-- rid of implications and equivalences, its negations pushed to the atoms,
-- disjunction spread over conjunction, and the result split into clauses,
-- tautologies dropped, duplicates merged.  Overlapping equations over nested
-- constructor patterns and pattern bindings in `where` throughout.
module Main where

import Data.Char (isAlpha, isSpace)

data Formula
  = Atom Char
  | Not Formula
  | And Formula Formula
  | Or Formula Formula
  | Imp Formula Formula
  | Eqv Formula Formula

-- Reading.  Lowest to highest: =, >, |, &, ~; = and > group to the right.
parse :: String -> Formula
parse s = case equiv (filter (not . isSpace) s) of
  (f, "") -> f
  (_, rest) -> error ("unread: " ++ rest)

equiv, implies, disj, conj, unary :: String -> (Formula, String)
equiv s = case implies s of
  (f, '=' : rest) -> let (g, rest') = equiv rest in (Eqv f g, rest')
  r -> r
implies s = case disj s of
  (f, '>' : rest) -> let (g, rest') = implies rest in (Imp f g, rest')
  r -> r
disj s = more (conj s)
  where
    more (f, '|' : rest) = let (g, rest') = conj rest in more (Or f g, rest')
    more r = r
conj s = more (unary s)
  where
    more (f, '&' : rest) = let (g, rest') = unary rest in more (And f g, rest')
    more r = r
unary ('~' : rest) = (Not f, rest') where (f, rest') = unary rest
unary ('(' : rest) = case equiv rest of
  (f, ')' : rest') -> (f, rest')
  _ -> error "expected )"
unary (c : rest) | isAlpha c = (Atom c, rest)
unary s = error ("unexpected: " ++ take 10 s)

-- Only Not, And and Or remain.
elim :: Formula -> Formula
elim (Atom c) = Atom c
elim (Not p) = Not (elim p)
elim (And p q) = And (elim p) (elim q)
elim (Or p q) = Or (elim p) (elim q)
elim (Imp p q) = Or (Not (elim p)) (elim q)
elim (Eqv p q) = And (Or (Not p') q') (Or (Not q') p')
  where
    p' = elim p
    q' = elim q

-- Negations only on atoms.
negin :: Formula -> Formula
negin (Not (Not p)) = negin p
negin (Not (And p q)) = Or (negin (Not p)) (negin (Not q))
negin (Not (Or p q)) = And (negin (Not p)) (negin (Not q))
negin (And p q) = And (negin p) (negin q)
negin (Or p q) = Or (negin p) (negin q)
negin p = p

-- A conjunction of disjunctions.
disin :: Formula -> Formula
disin (And p q) = And (disin p) (disin q)
disin (Or p q) = dist (disin p) (disin q)
disin p = p

dist :: Formula -> Formula -> Formula
dist (And p q) r = And (dist p r) (dist q r)
dist p (And q r) = And (dist p q) (dist p r)
dist p q = Or p q

-- A clause: the atoms that occur plain, and those that occur negated, each
-- in order without repeats.
type Clause = ([Char], [Char])

clauses :: Formula -> [Clause]
clauses f = nubClauses (filter (not . tautology) (map clause (conjuncts f [])))

conjuncts :: Formula -> [Formula] -> [Formula]
conjuncts (And p q) rest = conjuncts p (conjuncts q rest)
conjuncts p rest = p : rest

clause :: Formula -> Clause
clause f = literals f ([], [])
  where
    literals (Or p q) acc = literals p (literals q acc)
    literals (Atom c) (pos, neg) = (insertOrdered c pos, neg)
    literals (Not (Atom c)) (pos, neg) = (pos, insertOrdered c neg)
    literals _ _ = error "not a clause"

insertOrdered :: Char -> [Char] -> [Char]
insertOrdered c [] = [c]
insertOrdered c xs@(x : rest)
  | c < x = c : xs
  | c == x = xs
  | otherwise = x : insertOrdered c rest

tautology :: Clause -> Bool
tautology (pos, neg) = any (`elem` neg) pos

nubClauses :: [Clause] -> [Clause]
nubClauses [] = []
nubClauses (c : cs) = c : nubClauses (filter (/= c) cs)

showClause :: Clause -> String
showClause ([], neg) = showAtoms neg ++ " =>"
showClause (pos, []) = "=> " ++ showAtoms pos
showClause (pos, neg) = showAtoms neg ++ " => " ++ showAtoms pos

showAtoms :: [Char] -> String
showAtoms [c] = [c]
showAtoms (c : cs) = c : ',' : showAtoms cs
showAtoms [] = ""

clausify :: String -> [Clause]
clausify = clauses . disin . negin . elim . parse

-- The formulas: equivalence chains and implication nests over a few atoms,
-- each written out as text.
chain :: Char -> Int -> String
chain op n = foldr1 (\a b -> "(" ++ a ++ [op] ++ b ++ ")") (take n (cycle atoms))
  where
    atoms = ["a", "~b", "c", "(d&e)", "~(a|f)"]

formulas :: [String]
formulas =
  [ "(a=a=a)=(a=a=a)=(a=a=a)"
  , "~(a=b)=(~a=b)"
  , "(a>b)&(b>c)>(a>c)"
  , chain '=' 4
  , chain '>' 7
  , "((a|b)&(c|d))=((e&f)|(g&h))"
  , "~((a&b)|(c&d)|(e&f))>(g|h)"
  ]
    ++ [chain '|' k ++ "&" ++ chain '&' k | k <- [2 .. 6]]

report :: String -> String
report s = show (length cs) ++ " clauses, first " ++ showFirst cs
  where
    cs = clausify s
    showFirst (c : _) = showClause c
    showFirst [] = "none"

main :: IO ()
main = do
  mapM_ (putStrLn . report) formulas
  -- The first formula again, many times over, each time with its atoms renamed.
  let renamed k = map (\c -> if c == 'a' then toEnum (fromEnum 'a' + k `mod` 20) else c) (head formulas)
  print (sum [length (clausify (renamed k)) | k <- [1 .. 20 :: Int]])
