-- Monads in ordinary use: Maybe and Either through do notation with
-- pattern binds and let, a State newtype with its own instances used
-- through helpers polymorphic in the state, mapM/foldM-style recursion
-- written by hand, and a Writer-like monad over a pair.
module Main where

import Data.Char (isDigit, isSpace, isAlpha)

-- Maybe: a safe lookup chain.
type Env = [(String, String)]

resolve :: Env -> String -> Maybe String
resolve env k = do
  v <- lookup k env
  case v of
    '@':next -> resolve env next
    _ -> return v

safeDiv :: Int -> Int -> Maybe Int
safeDiv _ 0 = Nothing
safeDiv a b = Just (a `div` b)

calc :: Int -> Int -> Int -> Maybe Int
calc a b c = do
  x <- safeDiv a b
  let y = x + 1
  z <- safeDiv y c
  Just (z * 2)

-- Either: parsing numbers with the reason for failure.
data ParseError = Empty | BadChar Char Int deriving (Show, Eq)

parseNat :: String -> Either ParseError Int
parseNat "" = Left Empty
parseNat s = go 0 0 s
  where go acc _ [] = Right acc
        go acc i (c:cs)
          | isDigit c = go (acc * 10 + fromEnum c - fromEnum '0') (i + 1) cs
          | otherwise = Left (BadChar c i)

addAll :: [String] -> Either ParseError Int
addAll [] = return 0
addAll (s:ss) = do
  n <- parseNat s
  rest <- addAll ss
  return (n + rest)

-- State.
newtype State s a = State { runState :: s -> (a, s) }

instance Functor (State s) where
  fmap f (State g) = State (\s -> let (a, s') = g s in (f a, s'))

instance Applicative (State s) where
  pure a = State (\s -> (a, s))
  State f <*> State g = State (\s -> let (h, s1) = f s
                                         (a, s2) = g s1
                                     in (h a, s2))

instance Monad (State s) where
  return = pure
  State g >>= k = State (\s -> let (a, s') = g s in runState (k a) s')

get :: State s s
get = State (\s -> (s, s))

put :: s -> State s ()
put s = State (const ((), s))

modify :: (s -> s) -> State s ()
modify f = get >>= put . f

evalState :: State s a -> s -> a
evalState m s = fst (runState m s)

mapS :: (a -> State s b) -> [a] -> State s [b]
mapS _ [] = return []
mapS f (x:xs) = do
  y <- f x
  ys <- mapS f xs
  return (y : ys)

-- Label each word with a fresh number; repeated words keep their first.
label :: String -> State (Int, [(String, Int)]) Int
label w = do
  (next, seen) <- get
  case lookup w seen of
    Just n -> return n
    Nothing -> do
      put (next + 1, (w, next) : seen)
      return next

-- A stack machine run in State.
data Instr = Push Int | Add | Mul | Dup | Swap | Pop deriving Show

step :: Instr -> State [Int] ()
step (Push n) = modify (n :)
step Add = binary (+)
step Mul = binary (*)
step Dup = modify (\(x:xs) -> x : x : xs)
step Swap = modify (\(x:y:xs) -> y : x : xs)
step Pop = modify tail

binary :: (Int -> Int -> Int) -> State [Int] ()
binary op = do
  st <- get
  case st of
    (x:y:rest) -> put (op y x : rest)
    _ -> return ()

runProgram :: [Instr] -> [Int]
runProgram is = snd (runState (mapS step is) [])

-- A logging monad over a pair.
newtype Logger a = Logger (a, [String])

instance Functor Logger where
  fmap f (Logger (a, w)) = Logger (f a, w)
instance Applicative Logger where
  pure a = Logger (a, [])
  Logger (f, w1) <*> Logger (a, w2) = Logger (f a, w1 ++ w2)
instance Monad Logger where
  return = pure
  Logger (a, w) >>= k = let Logger (b, w') = k a in Logger (b, w ++ w')

tell :: String -> Logger ()
tell s = Logger ((), [s])

collatz :: Int -> Logger Int
collatz 1 = do
  tell "done"
  return 0
collatz n = do
  tell (show n)
  steps <- collatz (if even n then n `div` 2 else 3 * n + 1)
  return (steps + 1)

main :: IO ()
main = do
  let env = [("a", "@b"), ("b", "@c"), ("c", "42"), ("d", "@zz")]
  print (map (resolve env) ["a", "c", "d", "q"])
  print (calc 20 3 2, calc 1 0 2, calc 5 1 0)
  print (map parseNat ["123", "", "12x4", "0"])
  print (addAll ["1", "2", "39"], addAll ["1", "b2"])
  print (either show (("ok " ++) . show) (addAll ["7", "8"]))
  let ws = words "the cat saw the dog and the cat ran"
  print (evalState (mapS label ws) (0, []))
  print (runProgram [Push 2, Push 3, Add, Dup, Mul, Push 1, Swap, Pop])
  let Logger (n, trail) = collatz 6
  print n
  putStrLn (unwords trail)
  r <- return (sequence [Just 1, Just 2, Nothing])
  print (r, sequence [Just 'a', Just 'b'], mapM (\x -> if x > 0 then Right x else Left x) [3, 2, -1, -4])
  print (fmap (+ 1) (Right 3 :: Either String Int), fmap length (Just "four"), (+ 1) <$> Nothing)
  print (Just 5 >>= \x -> if x > 3 then Just (x * 2) else Nothing, Just 2 >> Nothing :: Maybe Int)
