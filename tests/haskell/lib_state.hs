module Main where

import Control.Monad.State
import qualified Data.Map as Map
import Data.Maybe (fromMaybe)

-- Programs written against the state monad: a stack machine, labelling a
-- tree, memoised Fibonacci in a map, and a StateT over IO that prints as
-- it counts.

data Instr = Push Int | Pop | Add | Mul | Dup | Swap | Jz Int | Jmp Int
  deriving (Show, Eq)

step :: [Instr] -> State (Int, [Int]) Bool
step prog = do
  (pc, stack) <- get
  if pc >= length prog
    then return False
    else do
      let next = pc + 1
      case (prog !! pc, stack) of
        (Push n, st) -> put (next, n : st)
        (Pop, _ : st) -> put (next, st)
        (Add, a : b : st) -> put (next, a + b : st)
        (Mul, a : b : st) -> put (next, a * b : st)
        (Dup, a : st) -> put (next, a : a : st)
        (Swap, a : b : st) -> put (next, b : a : st)
        (Jz t, a : st) -> put (if a == 0 then t else next, st)
        (Jmp t, st) -> put (t, st)
        (i, st) -> error ("bad instruction " ++ show i ++ " on " ++ show st)
      return True

runMachine :: [Instr] -> [Int]
runMachine prog = snd (execState loop (0, []))
  where loop = do
          running <- step prog
          when running loop

data Tree = Leaf String | Node Tree Tree deriving Show

label :: Tree -> State Int [(Int, String)]
label (Leaf s) = do
  n <- get
  put (n + 1)
  return [(n, s)]
label (Node l r) = do
  a <- label l
  b <- label r
  return (a ++ b)

fibMemo :: Int -> State (Map.Map Int Integer) Integer
fibMemo n
  | n < 2 = return (toInteger n)
  | otherwise = do
      memo <- gets (Map.lookup n)
      case memo of
        Just v -> return v
        Nothing -> do
          a <- fibMemo (n - 1)
          b <- fibMemo (n - 2)
          modify (Map.insert n (a + b))
          return (a + b)

counter :: StateT Int IO ()
counter = do
  forM_ [1 .. 5 :: Int] $ \i -> do
    modify (+ i)
    total <- get
    when (even i) (lift (putStrLn ("after " ++ show i ++ ": " ++ show total)))
  n <- get
  liftIO (putStrLn ("final " ++ show n))

main :: IO ()
main = do
  print (runMachine [Push 2, Push 3, Add, Push 4, Mul])
  -- counts down from 5, leaving 5 4 3 2 1 on the stack
  print (runMachine [Push 5, Dup, Dup, Jz 9, Push (-1), Add, Dup, Jz 9, Jmp 1, Pop])
  let tree = Node (Node (Leaf "a") (Leaf "b")) (Node (Leaf "c") (Node (Leaf "d") (Leaf "e")))
  print (evalState (label tree) 100)
  print (runState (label (Leaf "only")) 0)
  print (evalState (fibMemo 40) Map.empty, Map.size (execState (fibMemo 30) Map.empty))
  print (evalState (mapM (\x -> state (\s -> (x * s, s + 1))) [1, 2, 3, 4]) 10)
  print (execState (forM_ "hello" (\c -> modify (c :))) "", evalState (gets length) "four")
  print (runState (replicateM 3 (modify (* 2) >> get)) 1, execState (modify' (+ 1)) (41 :: Int))
  print (evalState (withState (* 10) get) 4, runState (mapState (\(a, s) -> (show a, s)) (return (7 :: Int))) 'k')
  result <- runStateT counter 0
  print result
  n <- execStateT (mapM_ (\x -> modify (+ x)) [1 .. 100]) 0
  v <- evalStateT (do { x <- get; lift (print x); return (x * 2) }) 21
  print (n, v)
  print (fromMaybe 0 (evalState (gets (lookup 'b')) (zip "abc" [1 :: Int ..])))
