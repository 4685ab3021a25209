module Main where

-- Control.Monad.State as a memo table: Fibonacci numbers kept in a map in
-- the state, and a state threaded through mapM.

import Control.Monad.State
import qualified Data.Map as Map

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

number :: [String] -> State Int [(Int, String)]
number = mapM (\s -> do { n <- get; put (n + 1); return (n, s) })

main :: IO ()
main = do
  let (f40, memo) = runState (memoFib 40) Map.empty
  print (f40, Map.size memo, Map.lookup 20 memo)
  print (evalState (mapM memoFib [10, 20, 30]) Map.empty)
  print (evalState (number ["a", "b", "c"]) 10)
  print (execState (mapM_ (\x -> modify (* x)) [1 .. 6]) 1)
  let (a, s) = runState (gets length) "hello"
  print (a, s)
