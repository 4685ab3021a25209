module Main where

-- A list-of-successes expression parser, shortest paths over Data.Map and Data.Set, a Caesar cipher.

import Data.List (foldl', sortOn, insertBy, maximumBy, minimumBy, unfoldr, zipWith3, tails, isPrefixOf, subsequences, permutations)
import Data.Ord (comparing)
import qualified Data.Map as Map
import qualified Data.Set as Set
import Data.Char (isDigit, isSpace, digitToInt, ord, chr)

-- A tiny expression language with a parser and evaluator
data Expr = Num Int | Add Expr Expr | Mul Expr Expr | Sub Expr Expr | Neg Expr | Var String | Let String Expr Expr
  deriving (Show, Eq)

type Parser a = String -> [(a, String)]

tok :: String -> String
tok = dropWhile isSpace

pExpr :: Parser Expr
pExpr s = [ r | (t, rest) <- pTerm s, r <- loop t rest ]
  where
    loop acc rest = case tok rest of
      ('+':r) -> [ x | (t, r') <- pTerm r, x <- loop (Add acc t) r' ]
      ('-':r) -> [ x | (t, r') <- pTerm r, x <- loop (Sub acc t) r' ]
      _ -> [(acc, rest)]

pTerm :: Parser Expr
pTerm s = [ r | (f, rest) <- pFactor s, r <- loop f rest ]
  where
    loop acc rest = case tok rest of
      ('*':r) -> [ x | (f, r') <- pFactor r, x <- loop (Mul acc f) r' ]
      _ -> [(acc, rest)]

pFactor :: Parser Expr
pFactor s = case tok s of
  ('(':r) -> [ (e, r'') | (e, r') <- pExpr r, (')':r'') <- [tok r'] ]
  ('-':r) -> [ (Neg e, r') | (e, r') <- pFactor r ]
  cs@(c:_) | isDigit c -> let (d, r) = span isDigit cs in [(Num (foldl' (\a x -> a * 10 + digitToInt x) 0 d), r)]
           | c >= 'a' && c <= 'z' -> let (v, r) = span (`elem` ['a'..'z']) cs in [(Var v, r)]
  _ -> []

eval :: Map.Map String Int -> Expr -> Either String Int
eval _ (Num n) = Right n
eval env (Var v) = maybe (Left ("unbound: " ++ v)) Right (Map.lookup v env)
eval env (Add a b) = (+) <$> eval env a <*> eval env b
eval env (Sub a b) = (-) <$> eval env a <*> eval env b
eval env (Mul a b) = do { x <- eval env a; y <- eval env b; return (x * y) }
eval env (Neg a) = negate <$> eval env a
eval env (Let v e b) = eval env e >>= \x -> eval (Map.insert v x env) b

parseEval :: String -> String
parseEval s = case [ e | (e, r) <- pExpr s, all isSpace r ] of
  (e:_) -> either ("error: " ++) show (eval (Map.fromList [("x", 7), ("y", 3)]) e)
  [] -> "parse error"

-- Sieve and primes
primes :: [Int]
primes = sieve [2..] where sieve (p:xs) = p : sieve [x | x <- xs, x `mod` p /= 0]

-- Dijkstra-ish shortest paths on a small graph with Set as a queue
type Graph = Map.Map Char [(Char, Int)]

graph :: Graph
graph = Map.fromList [('a', [('b', 7), ('c', 9), ('f', 14)]), ('b', [('a', 7), ('c', 10), ('d', 15)]), ('c', [('a', 9), ('b', 10), ('d', 11), ('f', 2)]), ('d', [('b', 15), ('c', 11), ('e', 6)]), ('e', [('d', 6), ('f', 9)]), ('f', [('a', 14), ('c', 2), ('e', 9)])]

dijkstra :: Graph -> Char -> Map.Map Char Int
dijkstra g src = go (Set.singleton (0, src)) (Map.singleton src 0)
  where
    go q dist = case Set.minView q of
      Nothing -> dist
      Just ((d, u), q')
        | d > Map.findWithDefault maxBound u dist -> go q' dist
        | otherwise ->
            let edges = Map.findWithDefault [] u g
                (q'', dist') = foldl' relax (q', dist) edges
                relax (qq, dd) (v, w) =
                  let nd = d + w
                  in if nd < Map.findWithDefault maxBound v dd then (Set.insert (nd, v) qq, Map.insert v nd dd) else (qq, dd)
            in go q'' dist'

caesar :: Int -> String -> String
caesar n = map shift
  where shift c | c >= 'a' && c <= 'z' = rot 'a' c
                | c >= 'A' && c <= 'Z' = rot 'A' c
                | otherwise = c
        rot base c = chr (ord base + (ord c - ord base + n) `mod` 26)

main :: IO ()
main = do
  mapM_ (putStrLn . parseEval) ["1 + 2 * 3", "(1 + 2) * 3", "x * y - -4", "z + 1", "2 * (3 + ", "10 - 2 - 3"]
  print (take 15 primes, primes !! 500)
  print (Map.toList (dijkstra graph 'a'))
  print (length (filter even (map (`div` 3) [1 .. 200000 :: Int])))
  print (caesar 3 "Hello, World!", caesar (-3) (caesar 3 "round trip"))
  print (sortOn negate [3, 1, 4, 1, 5, 9, 2, 6], maximumBy (comparing snd) [(1, 'a'), (2, 'c'), (3, 'b')], minimumBy (comparing abs) [-3, 2, -1])
  print (unfoldr (\n -> if n > 100 then Nothing else Just (n, n * 2)) 1)
  print (take 4 (tails [1, 2, 3]), length (subsequences [1 .. 10]), take 3 (permutations [1, 2, 3]))
  print (Set.toList (Set.fromList "mississippi"), Map.foldrWithKey (\k v acc -> k : show v ++ acc) "" (Map.fromList [('a', 1), ('b', 2)]))
  let m = Map.fromListWith (++) [(length w, [w]) | w <- words "the quick brown fox jumps over the lazy dog"]
  print m
  print (Map.lookup 5 m, Map.member 9 m, Map.size m, Map.elems (Map.map length m))
  print (Map.adjust (map reverse) 3 m Map.! 3)
  print (fst <$> Map.lookupMin m, Map.keys (Map.filter ((> 1) . length) m))
