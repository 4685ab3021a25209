module Main where

import Text.Token
import Text.Pretty
import Data.List (nub, sort)

-- Reads a program text on standard input, tokenizes it, prints a table
-- of tokens and the program laid out again.

kind :: Token -> String
kind (TNum _) = "number"
kind (TIdent _) = "ident"
kind (TStr _) = "string"
kind (TSym _) = "symbol"
kind (TOpen _) = "open"
kind (TClose _) = "close"

main :: IO ()
main = do
  src <- getContents
  case tokenize src of
    Left err -> putStrLn ("error: " ++ err)
    Right ts -> do
      putStrLn (show (length ts) ++ " tokens")
      mapM_ (\k -> putStrLn (k ++ replicate (8 - length k) ' ' ++ show (length (filter ((== k) . kind) ts))))
            (sort (nub (map kind ts)))
      print (take 6 ts)
      putStrLn (render (pretty ts))
      print (sort (nub [ s | TIdent s <- ts ]))
  mapM_ (print . tokenize) ["x = \"open", "a ? b", "n' = n_1 + 2 -- comment\n  ;", "s = \"a\\\"b\\n\""]
