-- Monads written by the user: a state monad newtype with Functor,
-- Applicative and Monad instances, used through do notation to number a
-- tree, and a small parser monad with failure and choice.
module Main where

newtype State s a = State (s -> (a, s))

runState :: State s a -> s -> (a, s)
runState (State f) s = f s

instance Functor (State s) where
  fmap f m = State (\s -> case runState m s of
                            (a, s') -> (f a, s'))

instance Applicative (State s) where
  pure a = State (\s -> (a, s))
  mf <*> ma = State (\s -> case runState mf s of
                              (f, s') -> case runState ma s' of
                                           (a, s'') -> (f a, s''))

instance Monad (State s) where
  return a = State (\s -> (a, s))
  m >>= k = State (\s -> case runState m s of
                           (a, s') -> runState (k a) s')

get :: State s s
get = State (\s -> (s, s))

put :: s -> State s ()
put s = State (\_ -> ((), s))

fresh :: State Int Int
fresh = do
  n <- get
  put (n + 1)
  return n

data Tree = Leaf | Node Tree String Tree deriving Show

label :: Tree -> State Int [(Int, String)]
label Leaf = return []
label (Node l s r) = do
  ls <- label l
  n <- fresh
  rs <- label r
  return (ls ++ [(n, s)] ++ rs)

newtype Parser a = Parser (String -> [(a, String)])

parse :: Parser a -> String -> [(a, String)]
parse (Parser p) s = p s

instance Functor Parser where
  fmap f p = Parser (\s -> [(f a, rest) | (a, rest) <- parse p s])

instance Applicative Parser where
  pure a = Parser (\s -> [(a, s)])
  pf <*> pa = Parser (\s -> [(f a, r2) | (f, r1) <- parse pf s, (a, r2) <- parse pa r1])

instance Monad Parser where
  return a = Parser (\s -> [(a, s)])
  p >>= f = Parser (\s -> concat [parse (f a) rest | (a, rest) <- parse p s])

item :: Parser Char
item = Parser (\s -> case s of
                       [] -> []
                       (c : cs) -> [(c, cs)])

sat :: (Char -> Bool) -> Parser Char
sat ok = do
  c <- item
  if ok c then return c else Parser (\_ -> [])

orElse :: Parser a -> Parser a -> Parser a
orElse p q = Parser (\s -> case parse p s of
                             [] -> parse q s
                             rs -> rs)

many1 :: Parser a -> Parser [a]
many1 p = do
  x <- p
  xs <- many1 p `orElse` return []
  return (x : xs)

number :: Parser Int
number = do
  ds <- many1 (sat (\c -> c >= '0' && c <= '9'))
  return (foldl (\n d -> n * 10 + fromEnum d - fromEnum '0') 0 ds)

sumP :: Parser Int
sumP = do
  n <- number
  rest <- (do { _ <- sat (== '+'); sumP }) `orElse` return 0
  return (n + rest)

main :: IO ()
main = do
  let t = Node (Node Leaf "a" Leaf) "b" (Node (Node Leaf "c" Leaf) "d" Leaf)
  print (runState (label t) 100)
  print (fst (runState (fmap (* 2) fresh) 21))
  print (runState (mapM (\_ -> fresh) "xyz") 0)
  print (parse number "123abc", parse sumP "1+22+333", parse number "x")
