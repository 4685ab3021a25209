module Main where

import Text.Csv (parseCsv, renderCsv)
import qualified Text.Table as T
import Data.Char (isDigit)

-- Reads a CSV text on standard input, prints it as a table, totals the
-- numeric column, and writes the rows back as CSV to a file that it reads
-- again.

numeric :: String -> Maybe Int
numeric s = case reads s of
  [(n, "")] -> Just n
  _ -> Nothing

main :: IO ()
main = do
  input <- getContents
  case parseCsv input of
    Left err -> putStrLn ("bad input: " ++ err)
    Right [] -> putStrLn "no rows"
    Right (header : rows) -> do
      let cols = [ T.Column h (if h == "amount" then T.Right' else T.Left') | h <- header ]
      mapM_ putStrLn (T.render cols rows)
      let amounts = [ n | r <- rows, length r == length header, Just n <- [numeric (last r)] ]
      putStrLn ("total " ++ show (sum amounts) ++ " over " ++ show (length amounts) ++ " rows")
      writeFile "copy.csv" (renderCsv (header : rows))
      back <- readFile "copy.csv"
      print (either (const (-1)) length (parseCsv back), back == renderCsv (header : rows))
      putStr back
  mapM_ (print . parseCsv) ["a,\"b", "x\"y,z\n", "\"q\"x", ""]
  print (all isDigit "")
