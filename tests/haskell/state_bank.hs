-- A State monad of our own over records: a bank with deposits, withdrawals and a log.
module Main where

import Data.List (sortBy, foldl')
import Data.Maybe (fromMaybe)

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
  State g >>= f = State (\s -> let (a, s') = g s in runState (f a) s')

get :: State s s
get = State (\s -> (s, s))

put :: s -> State s ()
put s = State (\_ -> ((), s))

modify :: (s -> s) -> State s ()
modify f = State (\s -> ((), f s))

evalState :: State s a -> s -> a
evalState m s = fst (runState m s)

data Account = Account { owner :: String, balance :: Int } deriving (Show, Eq)

data Bank = Bank { accounts :: [Account], log' :: [String] }

deposit :: String -> Int -> State Bank Bool
deposit who amount = do
  b <- get
  case lookupAccount who (accounts b) of
    Nothing -> do
      put b { log' = ("no account " ++ who) : log' b }
      return False
    Just a -> do
      let a' = a { balance = balance a + amount }
      put b { accounts = replace a' (accounts b), log' = ("deposit " ++ who ++ " " ++ show amount) : log' b }
      return True

withdraw :: String -> Int -> State Bank Bool
withdraw who amount = do
  b <- get
  case lookupAccount who (accounts b) of
    Just a | balance a >= amount -> do
      put b { accounts = replace a { balance = balance a - amount } (accounts b)
            , log' = ("withdraw " ++ who ++ " " ++ show amount) : log' b }
      return True
    _ -> do
      modify (\bk -> bk { log' = ("refused " ++ who ++ " " ++ show amount) : log' bk })
      return False

lookupAccount :: String -> [Account] -> Maybe Account
lookupAccount who = foldr (\a r -> if owner a == who then Just a else r) Nothing

replace :: Account -> [Account] -> [Account]
replace a = map (\x -> if owner x == owner a then a else x)

counter :: State Int [Int]
counter = mapM (\k -> do { n <- get; put (n + k); return (n * k) }) [1 .. 10]

main :: IO ()
main = do
  let start = Bank [Account "ann" 100, Account "bob" 50] []
      script = do
        r1 <- deposit "ann" 25
        r2 <- withdraw "bob" 80
        r3 <- withdraw "bob" 30
        r4 <- deposit "cy" 5
        rs <- mapM (\n -> deposit "ann" n) [1, 2, 3]
        b <- get
        return ([r1, r2, r3, r4] ++ rs, b)
      (results, final) = evalState script start
  print results
  mapM_ print (sortBy (\x y -> compare (balance x) (balance y)) (accounts final))
  mapM_ putStrLn (reverse (log' final))
  print (evalState counter 0)
  print (runState (fmap (* 2) get) 21)
  print (foldl' (+) 0 (map balance (accounts final)))
  print (fromMaybe (Account "none" 0) (lookupAccount "zed" (accounts final)))
