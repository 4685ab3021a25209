module Main where

import Control.Monad (foldM, when, unless, forM_, zipWithM_)
import Data.List (sortBy, partition, foldl')
import Data.Maybe (fromMaybe, mapMaybe)

-- A small bank: accounts, transactions that may fail, and a statement.

data Account = Account { owner :: String, number :: Int, balance :: Int }
  deriving (Show, Eq)

data Transaction = Deposit Int Int
                 | Withdraw Int Int
                 | Transfer Int Int Int
  deriving (Show, Eq)

type Bank = [Account]

findAccount :: Int -> Bank -> Either String Account
findAccount n bank = case [a | a <- bank, number a == n] of
                       (a:_) -> Right a
                       [] -> Left ("no account " ++ show n)

update :: Account -> Bank -> Bank
update acc = map (\a -> if number a == number acc then acc else a)

apply :: Bank -> Transaction -> Either String Bank
apply bank (Deposit n amt)
  | amt <= 0 = Left ("bad deposit " ++ show amt)
  | otherwise = do
      a <- findAccount n bank
      return (update a { balance = balance a + amt } bank)
apply bank (Withdraw n amt) = do
  a <- findAccount n bank
  when (balance a < amt) (Left (owner a ++ " cannot withdraw " ++ show amt))
  return (update a { balance = balance a - amt } bank)
apply bank (Transfer from to amt) = do
  b1 <- apply bank (Withdraw from amt)
  apply b1 (Deposit to amt)

-- Applies what it can, keeping a log of the refused transactions.
applyAll :: Bank -> [Transaction] -> (Bank, [String])
applyAll bank ts = foldl' step (bank, []) ts
  where
    step (b, errs) t = case apply b t of
                         Left e -> (b, errs ++ [e])
                         Right b' -> (b', errs)

interest :: Int -> Account -> Account
interest pct a = a { balance = balance a + balance a * pct `div` 100 }

initial :: Bank
initial = [ Account "alice" 1 100, Account "bob" 2 50, Account { owner = "carol", number = 3, balance = -20 } ]

transactions :: [Transaction]
transactions = [ Deposit 1 25, Withdraw 2 80, Transfer 1 2 60, Deposit 4 10
               , Withdraw 3 5, Deposit 3 (-5), Transfer 2 3 30 ]

main :: IO ()
main = do
  let (final, errs) = applyAll initial transactions
  putStrLn "Statement:"
  forM_ final (\a -> putStrLn ("  " ++ owner a ++ ": " ++ show (balance a)))
  putStrLn "Refused:"
  mapM_ (putStrLn . ("  " ++)) errs
  print (foldM apply initial (take 1 transactions))
  print (either id (const "ok") (foldM apply initial transactions >> Right ()))
  print (map balance (map (interest 10) final))
  let (inCredit, overdrawn) = partition ((>= 0) . balance) (map (interest 10) initial)
  print (map owner inCredit, map owner overdrawn)
  print (head initial)
  print (Transfer 1 2 (-3))
  print (mapMaybe (\n -> either (const Nothing) Just (findAccount n final)) [3, 9, 1])
  print (fromMaybe 0 (lookup "bob" [(owner a, balance a) | a <- final]))
  zipWithM_ (\i t -> putStrLn (show i ++ ". " ++ show t)) [1 :: Int ..] (take 3 transactions)
  unless (null errs) (putStrLn (show (length errs) ++ " refused"))
  print (sortBy (\a b -> compare (balance b) (balance a)) final == reverse (sortBy (\a b -> compare (balance a) (balance b)) final))
