-- Accounts driven by commands read from standard input: a first line read
-- with getLine, the rest lazily with getContents, commands matched as
-- lists of words, record update inside a comprehension, and guards with a
-- where that scopes over every equation's alternatives.
module Main where
import System.IO
import Data.Char (toUpper)

data Account = Account { holder :: String, amount :: Int } deriving Show

process :: [Account] -> [String] -> ([Account], [String])
process accs [] = (accs, [])
process accs (l:ls) = case words l of
  ["open", n] -> continue (accs ++ [Account n 0]) ("opened " ++ n)
  ["deposit", n, a] -> update n (read a)
  ["withdraw", n, a] -> update n (negate (read a))
  ["show"] -> continue accs (unwords [holder a ++ "=" ++ show (amount a) | a <- accs])
  [] -> process accs ls
  _ -> continue accs ("bad command: " ++ show l)
  where
    continue as msg = let (final, msgs) = process as ls in (final, msg : msgs)
    update n d
      | any ((== n) . holder) accs =
          let as' = [if holder a == n then a { amount = amount a + d } else a | a <- accs]
          in if any ((< 0) . amount) as'
               then continue accs ("refused for " ++ n)
               else continue as' (n ++ " now " ++ show (amount (head (filter ((== n) . holder) as'))))
      | otherwise = continue accs ("no account " ++ n)

main :: IO ()
main = do
  hSetBuffering stdout NoBuffering
  name <- getLine
  putStrLn ("hello " ++ map toUpper name)
  rest <- getContents
  let (final, msgs) = process [] (lines rest)
  mapM_ putStrLn msgs
  print (sum (map amount final))
