-- A bank-statement formatter of four modules reading stdin: a module of a
-- hierarchical name importing a sibling by its full name (Data.Ledger.Types
-- imports Data.Ledger.Money, found from the program's folder) and
-- re-exporting it whole, export lists with some constructors only, the same
-- module imported both plainly and qualified, a qualified import with an
-- alias naming a field, Prelude names hidden in a module, and operators
-- with their fixities from other modules.
module Main (main) where

import Data.Ledger.Types
import qualified Data.Ledger.Types as T (Entry(entryText))
import Text.Table (table, Align(L, R))
import qualified Text.Table
import Data.List (foldl', sortBy)
import qualified Data.Map as Map

parseLine :: String -> Either String Entry
parseLine line = case words line of
  [d, k, amt] -> build d k amt ""
  (d : k : amt : rest) -> build d k amt (unwords rest)
  _ -> Left ("bad line: " ++ line)
  where
    build d k amt text =
      case (reads d, kind k, parseMoney amt) of
        ([(day, "")], Just kd, Just n) -> Right (Entry day kd text n)
        (_, Nothing, _) -> Left ("bad kind " ++ show k)
        _ -> Left ("bad fields: " ++ line)
    kind "cr" = Just Credit
    kind "dr" = Just Debit
    kind _ = Nothing

main :: IO ()
main = do
  input <- getContents
  let parsed = map parseLine (filter (not . null) (lines input))
      entries = [ e | Right e <- parsed ]
      errors = [ m | Left m <- parsed ]
      balance = foldl' (<+>) 0 entries
      running = scanl (<+>) 0 entries
      byDay = Map.fromListWith (+) [ (entryDay e, signed e) | e <- entries ]
  mapM_ (putStrLn . ("error: " ++)) errors
  putStrLn $ table [R, L, R, R]
    ([ "day", "text", "amount", "balance" ] :
     [ [show (entryDay e), T.entryText e, showMoney (signed e), showMoney b]
     | (e, b) <- zip entries (tail running) ])
  putStrLn ("final: " ++ showMoney balance)
  putStrLn (Text.Table.table [L, R] [ [show d, showMoney v] | (d, v) <- Map.toList byDay ])
  print ((length .: (++)) "ab" "cde")
  print (map (showMoney . negate) [5, 150, 12345])
