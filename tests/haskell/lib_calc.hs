module Main where

import System.IO
import Control.Monad (unless, when)
import Data.Char (isDigit, isSpace)
import Data.List (intercalate)

-- A reverse-Polish calculator reading commands line by line until "quit".

data Token = Num Int | Op Char | Cmd String deriving (Show, Eq)

tokenize :: String -> [Token]
tokenize = map classify . words
  where
    classify w@(c : cs)
      | all isDigit w = Num (read w)
      | c == '-' && not (null cs) && all isDigit cs = Num (read w)
      | w `elem` ["+", "-", "*", "/", "%", "^"] = Op c
      | otherwise = Cmd w

step :: [Int] -> Token -> Either String [Int]
step st (Num n) = Right (n : st)
step (y : x : st) (Op o) = case o of
  '+' -> Right (x + y : st)
  '-' -> Right (x - y : st)
  '*' -> Right (x * y : st)
  '/' -> if y == 0 then Left "division by zero" else Right (x `div` y : st)
  '%' -> if y == 0 then Left "division by zero" else Right (x `mod` y : st)
  '^' -> if y < 0 then Left "negative power" else Right (x ^ y : st)
  _ -> Left ("unknown operator " ++ [o])
step _ (Op o) = Left ("stack underflow at " ++ show o)
step st (Cmd "dup") = case st of
  (x : rest) -> Right (x : x : rest)
  [] -> Left "nothing to dup"
step st (Cmd "swap") = case st of
  (x : y : rest) -> Right (y : x : rest)
  _ -> Left "nothing to swap"
step st (Cmd "clear") = Right []
step st (Cmd "sum") = Right [sum st]
step _ (Cmd c) = Left ("unknown command " ++ show c)

run :: [Int] -> [Token] -> Either String [Int]
run st [] = Right st
run st (t : ts) = step st t >>= \st' -> run st' ts

loop :: Int -> [Int] -> IO ()
loop n st = do
  line <- getLine
  let trimmed = dropWhile isSpace line
  if trimmed == "quit"
    then putStrLn ("bye after " ++ show n ++ " lines, stack " ++ show st)
    else do
      when (null trimmed) (putStrLn "(empty line)")
      unless (null trimmed) $
        case run st (tokenize trimmed) of
          Left err -> putStrLn ("error: " ++ err) >> loop (n + 1) st
          Right st' -> do
            putStrLn (intercalate " " (map show (reverse st')))
            loop (n + 1) st'
      when (null trimmed) (loop (n + 1) st)

main :: IO ()
main = do
  hSetBuffering stdout NoBuffering
  name <- getLine
  putStrLn ("calculator for " ++ name)
  count <- readLn :: IO Int
  nums <- mapM (const readLn) [1 .. count] :: IO [Int]
  print (sum nums, nums)
  loop 0 []
  rest <- getContents
  putStrLn ("after quit: " ++ show (lines rest))
