module Main where

import Data.Char (isDigit, isSpace, isAlpha)
import Control.Monad (when, unless, foldM, mapM_, forM, replicateM)

-- A state monad of our own
newtype St s a = St { runSt :: s -> (a, s) }

instance Functor (St s) where
  fmap f (St g) = St (\s -> let (a, s') = g s in (f a, s'))

instance Monad (St s) where
  return a = St (\s -> (a, s))
  St g >>= k = St (\s -> let (a, s') = g s in runSt (k a) s')

getS :: St s s
getS = St (\s -> (s, s))

putS :: s -> St s ()
putS s = St (\_ -> ((), s))

modifyS :: (s -> s) -> St s ()
modifyS f = getS >>= putS . f

evalSt :: St s a -> s -> a
evalSt m s = fst (runSt m s)

-- number the leaves of a tree
data Tree a = Leaf a | Node (Tree a) (Tree a) deriving Show

instance Functor Tree where
  fmap f (Leaf a) = Leaf (f a)
  fmap f (Node l r) = Node (fmap f l) (fmap f r)

fresh :: St Int Int
fresh = do
  n <- getS
  putS (n + 1)
  return n

label :: Tree a -> St Int (Tree (Int, a))
label (Leaf a) = do
  n <- fresh
  return (Leaf (n, a))
label (Node l r) = do
  l' <- label l
  r' <- label r
  return (Node l' r')

-- A writer of our own
newtype W w a = W (a, [w])

runW :: W w a -> (a, [w])
runW (W p) = p

instance Functor (W w) where
  fmap f (W (a, w)) = W (f a, w)

instance Monad (W w) where
  return a = W (a, [])
  W (a, w) >>= k = let W (b, w') = k a in W (b, w ++ w')

tell :: w -> W w ()
tell w = W ((), [w])

collatz :: Int -> W String Int
collatz 1 = do
  tell "done"
  return 0
collatz n = do
  tell (show n)
  steps <- collatz (if even n then n `div` 2 else 3 * n + 1)
  return (steps + 1)

-- A parser monad of our own
newtype Parser a = Parser (String -> [(a, String)])

parse :: Parser a -> String -> [(a, String)]
parse (Parser p) = p

instance Functor Parser where
  fmap f p = Parser (\s -> [(f a, r) | (a, r) <- parse p s])

instance Monad Parser where
  return a = Parser (\s -> [(a, s)])
  p >>= k = Parser (\s -> concat [parse (k a) r | (a, r) <- parse p s])

failP :: Parser a
failP = Parser (const [])

(<||>) :: Parser a -> Parser a -> Parser a
p <||> q = Parser (\s -> case parse p s of
                          [] -> parse q s
                          rs -> rs)
infixr 2 <||>

item :: Parser Char
item = Parser f
  where f [] = []
        f (c:cs) = [(c, cs)]

sat :: (Char -> Bool) -> Parser Char
sat ok = do
  c <- item
  if ok c then return c else failP

many0, many1 :: Parser a -> Parser [a]
many0 p = many1 p <||> return []
many1 p = do { x <- p; xs <- many0 p; return (x : xs) }

token :: Parser a -> Parser a
token p = do { x <- p; _ <- many0 (sat isSpace); return x }

sym :: Char -> Parser Char
sym c = token (sat (== c))

number :: Parser Int
number = token (fmap read (many1 (sat isDigit)))

chainl1 :: Parser a -> Parser (a -> a -> a) -> Parser a
chainl1 p op = p >>= rest
  where rest a = (do f <- op
                     b <- p
                     rest (f a b)) <||> return a

expr, term, factor :: Parser Int
expr = chainl1 term (fmap (const (+)) (sym '+') <||> fmap (const (-)) (sym '-'))
term = chainl1 factor (fmap (const (*)) (sym '*') <||> fmap (const div) (sym '/'))
factor = number <||> do { _ <- sym '('; e <- expr; _ <- sym ')'; return e }

evalStr :: String -> Maybe Int
evalStr s = case parse (do { _ <- many0 (sat isSpace); expr }) s of
  [(v, "")] -> Just v
  _ -> Nothing

-- counting with a stack machine in St
data Instr = Push Int | Add | Mul | Dup | Swap | Pop deriving (Show, Eq)

step :: Instr -> St [Int] ()
step (Push n) = modifyS (n :)
step Add = binop (+)
step Mul = binop (*)
step Dup = do
  (x : xs) <- getS
  putS (x : x : xs)
step Swap = do
  st <- getS
  case st of
    (x : y : r) -> putS (y : x : r)
    _ -> return ()
step Pop = modifyS (drop 1)

binop :: (Int -> Int -> Int) -> St [Int] ()
binop f = do
  st <- getS
  case st of
    (x : y : r) -> putS (f y x : r)
    _ -> return ()

runProg :: [Instr] -> [Int]
runProg is = snd (runSt (mapM_ step is) [])

main :: IO ()
main = do
  let t = Node (Node (Leaf 'a') (Leaf 'b')) (Node (Leaf 'c') (Node (Leaf 'd') (Leaf 'e')))
  print (evalSt (label t) 100)
  print (fmap fst (evalSt (label (fmap succ t)) 0))
  print (runSt (replicateM 3 fresh) 7)
  print (evalSt (forM [1 .. 5 :: Int] (\x -> do { n <- fresh; return (x * n) })) 10)
  let (steps, logw) = runW (collatz 6)
  print steps
  putStrLn (unwords logw)
  print (runW (mapM (\x -> tell x >> return (x * 2)) [1, 2, 3 :: Int]))
  mapM_ (print . evalStr) ["1 + 2 * 3", "(1 + 2) * 3", " 10 / 3 - 1", "2 *", "((4))"]
  print (parse (many1 (sat isAlpha)) "abc123")
  print (runProg [Push 2, Push 3, Add, Dup, Mul, Push 1, Swap, Pop])
  r <- foldM (\acc x -> do
                 when (x `mod` 3 == 0) (putStrLn ("fizz " ++ show x))
                 unless (x < 5) (putStrLn ("big " ++ show x))
                 return (acc + x)) 0 [1 .. 6 :: Int]
  print r
