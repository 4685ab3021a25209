module Main where

import Control.Monad.State
import qualified Data.Map as M
import Data.Maybe (fromMaybe)

data Account = Account { owner :: String, balance :: Int, history :: [Txn] } deriving (Show, Eq)
data Txn = Deposit Int | Withdraw Int | Fee Int deriving (Show, Eq, Ord)

data Bank = Bank { accounts :: M.Map String Account, nextFee :: Int, errors :: [String] } deriving Show

type BankM = State Bank

open :: String -> BankM ()
open who = modify (\b -> b { accounts = M.insert who (Account who 0 []) (accounts b) })

complain :: String -> BankM ()
complain e = modify (\b -> b { errors = errors b ++ [e] })

withAccount :: String -> (Account -> BankM Account) -> BankM ()
withAccount who f = do
  accs <- gets accounts
  case M.lookup who accs of
    Nothing -> complain ("no account " ++ who)
    Just a -> do
      a' <- f a
      modify (\b -> b { accounts = M.insert who a' (accounts b) })

deposit :: String -> Int -> BankM ()
deposit who n = do
  when (n <= 0) (complain ("bad deposit " ++ show n))
  unless (n <= 0) $ withAccount who (\a -> return a { balance = balance a + n, history = Deposit n : history a })

withdraw :: String -> Int -> BankM ()
withdraw who n = withAccount who $ \a -> do
  fee <- gets nextFee
  let total = n + fee
  if total > balance a
    then do
      complain (who ++ " cannot withdraw " ++ show n)
      return a
    else do
      modify (\b -> b { nextFee = nextFee b + 1 })
      return a { balance = balance a - total, history = Fee fee : Withdraw n : history a }

transfer :: String -> String -> Int -> BankM Bool
transfer from to n = do
  before <- gets (length . errors)
  withdraw from n
  after <- gets (length . errors)
  if after == before then deposit to n >> return True else return False

report :: Bank -> [String]
report b = [owner a ++ ": " ++ show (balance a) ++ " " ++ show (reverse (history a)) | a <- M.elems (accounts b)]

-- StateT over IO
counter :: StateT Int IO ()
counter = forM_ [1 .. 5 :: Int] $ \i -> do
  n <- get
  when (odd i) $ lift (putStrLn ("step " ++ show i ++ " at " ++ show n))
  put (n + i)

main :: IO ()
main = do
  let script = do
        mapM_ open ["ann", "bob"]
        deposit "ann" 100
        deposit "bob" (-5)
        withdraw "ann" 30
        ok1 <- transfer "ann" "bob" 50
        ok2 <- transfer "bob" "ann" 80
        deposit "cid" 10
        fees <- gets nextFee
        return (ok1, ok2, fees)
      (result, bank) = runState script (Bank M.empty 1 [])
  print result
  mapM_ putStrLn (report bank)
  mapM_ putStrLn (errors bank)
  print (fromMaybe 0 (fmap balance (M.lookup "bob" (accounts bank))))
  print (evalState (replicateM 3 (get >>= \s -> put (s + 1) >> return (s * 2))) 1)
  print (execState (mapM_ (\x -> modify (+ x)) [1 .. 10]) 0)
  n <- execStateT counter 100
  print n
