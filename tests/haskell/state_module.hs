module Main where

-- Control.Monad.State: a stack machine, StateT over IO, memoised Fibonacci numbers.

import Control.Monad.State
import qualified Data.Map as Map
import Data.Maybe (fromMaybe)

type Stack = [Int]

push :: Int -> State Stack ()
push x = modify (x :)

pop :: State Stack (Maybe Int)
pop = do
  s <- get
  case s of
    [] -> return Nothing
    (x : xs) -> put xs >> return (Just x)

rpn :: String -> State Stack (Maybe Int)
rpn input = do
  forM_ (words input) $ \w -> case w of
    "+" -> binop (+)
    "-" -> binop (-)
    "*" -> binop (*)
    _ -> push (read w)
  pop
  where
    binop f = do
      b <- pop
      a <- pop
      push (f (fromMaybe 0 a) (fromMaybe 0 b))

counter :: StateT Int IO ()
counter = do
  forM_ [1 .. 5 :: Int] $ \i -> do
    modify (+ i)
    n <- get
    when (even n) $ lift (putStrLn ("even total " ++ show n))
  total <- get
  liftIO (print total)

memoFib :: Int -> State (Map.Map Int Integer) Integer
memoFib n
  | n < 2 = return (fromIntegral n)
  | otherwise = do
      memo <- get
      case Map.lookup n memo of
        Just v -> return v
        Nothing -> do
          a <- memoFib (n - 1)
          b <- memoFib (n - 2)
          let r = a + b
          modify (Map.insert n r)
          return r

labels :: [String] -> State Int [(Int, String)]
labels = mapM (\s -> do { n <- get; put (n + 1); return (n, s) })

main :: IO ()
main = do
  print (evalState (rpn "3 4 + 2 *") [])
  print (runState (rpn "1 2 3") [])
  execStateT counter 0 >>= print
  print (evalState (memoFib 40) Map.empty)
  print (evalState (labels ["a", "b", "c"]) 10)
  print (execState (mapM_ (\x -> modify (* x)) [1 .. 6]) 1)
  let (a, s) = runState (gets length) "hello"
  print (a, s)
  print (evalState (replicateM 3 (state (\n -> (n * n, n + 1)))) 2)
