-- A state monad newtype declared by the program, a class of monads with
-- state whose parameter is a partly applied type constructor, and a small
-- stack machine run in it.
module Main where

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
  m >>= k = State (\s -> let (a, s') = runState m s in runState (k a) s')

class Monad m => MonadCounter m where
  tick :: m Int
  ticks :: Int -> m [Int]
  ticks 0 = return []
  ticks n = do { t <- tick; ts <- ticks (n - 1); return (t : ts) }

data Machine = Machine { stack :: [Int], counter :: Int, output :: [String] }
  deriving Show

class HasCounter s where
  getC :: s -> Int
  setC :: Int -> s -> s

instance HasCounter Machine where
  getC = counter
  setC n m = m { counter = n }

instance HasCounter s => MonadCounter (State s) where
  tick = State (\m -> (getC m, setC (getC m + 1) m))

get :: State s s
get = State (\s -> (s, s))

put :: s -> State s ()
put s = State (const ((), s))

modify :: (s -> s) -> State s ()
modify f = get >>= put . f

gets :: (s -> a) -> State s a
gets f = fmap f get

evalState :: State s a -> s -> a
evalState m s = fst (runState m s)

execState :: State s a -> s -> s
execState m s = snd (runState m s)

data Instr = Push Int | Pop | AddI | MulI | Dup | Swap | Print | Jz Int
  deriving (Show, Eq)

push :: Int -> State Machine ()
push x = modify (\m -> m { stack = x : stack m })

pop :: State Machine (Maybe Int)
pop = do
  m <- get
  case stack m of
    [] -> return Nothing
    (x:xs) -> do { put m { stack = xs }; return (Just x) }

emit :: String -> State Machine ()
emit s = modify (\m -> m { output = s : output m })

binary :: (Int -> Int -> Int) -> State Machine ()
binary f = do
  a <- pop
  b <- pop
  case (a, b) of
    (Just x, Just y) -> push (f y x)
    _ -> emit "underflow"

step :: Instr -> State Machine ()
step (Push n) = push n
step Pop = pop >> return ()
step AddI = binary (+)
step MulI = binary (*)
step Dup = do { v <- pop; maybe (emit "underflow") (\x -> push x >> push x) v }
step Swap = do { a <- pop; b <- pop; mapM_ push (concatMap (maybe [] (: [])) [a, b]) }
step Print = do { s <- gets stack; n <- tick; emit (show n ++ ": " ++ show s) }
step (Jz _) = return ()

runProg :: [Instr] -> Machine
runProg is = execState (mapM_ step is) (Machine [] 0 [])

counterDemo :: State Machine (Int, [Int])
counterDemo = do
  a <- tick
  bs <- ticks 3
  return (a, bs)

label :: [a] -> State Int [(Int, a)]
label [] = return []
label (x:xs) = do
  n <- get
  put (n + 1)
  rest <- label xs
  return ((n, x) : rest)

main :: IO ()
main = do
  let m = runProg [Push 2, Push 3, AddI, Print, Dup, MulI, Print, Push (-1), Swap, Print, Pop, Pop, Pop, AddI]
  print (stack m, counter m)
  mapM_ putStrLn (reverse (output m))
  print (evalState counterDemo (Machine [] 10 []))
  print (runState (label "abc") 100)
  print (evalState (mapM (\x -> modify (+ x) >> get) [1 .. 5]) 0)
  print (fmap (* 2) (State (\s -> (s, s + 1))) `runState` 20)
  print (runState (sequence [tick, tick, fmap negate tick]) (Machine [] 5 []))
