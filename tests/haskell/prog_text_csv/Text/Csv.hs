module Text.Csv (Field, Row, parseCsv, renderCsv) where

-- Comma-separated values with quoted fields: a quoted field may hold
-- commas, doubled quotes and line ends.

type Field = String
type Row = [Field]

parseCsv :: String -> Either String [Row]
parseCsv = rows 1
  where
    rows :: Int -> String -> Either String [Row]
    rows _ [] = Right []
    rows n s = case row n s of
      Left e -> Left e
      Right (r, n', rest) -> case rows n' rest of
        Left e -> Left e
        Right rs -> Right (r : rs)

    row :: Int -> String -> Either String (Row, Int, String)
    row n s = case field n s of
      Left e -> Left e
      Right (f, n', rest) -> case rest of
        ',' : more -> case row n' more of
          Left e -> Left e
          Right (fs, n'', rest') -> Right (f : fs, n'', rest')
        '\n' : more -> Right ([f], n' + 1, more)
        [] -> Right ([f], n', [])
        c : _ -> Left ("line " ++ show n' ++ ": unexpected " ++ show c ++ " after a field")

    field :: Int -> String -> Either String (Field, Int, String)
    field n ('"' : s) = quoted n "" s
    field n s = let (f, rest) = break (`elem` ",\n") s in Right (f, n, rest)

    quoted :: Int -> String -> String -> Either String (Field, Int, String)
    quoted n acc ('"' : '"' : s) = quoted n ('"' : acc) s
    quoted n acc ('"' : s) = Right (reverse acc, n, s)
    quoted n acc ('\n' : s) = quoted (n + 1) ('\n' : acc) s
    quoted n acc (c : s) = quoted n (c : acc) s
    quoted n _ [] = Left ("line " ++ show n ++ ": a quoted field does not end")

renderCsv :: [Row] -> String
renderCsv = concatMap (\r -> joinFields (map quote r) ++ "\n")
  where
    quote f
      | any (`elem` ",\"\n") f = '"' : concatMap (\c -> if c == '"' then "\"\"" else [c]) f ++ "\""
      | otherwise = f
    joinFields [] = ""
    joinFields [f] = f
    joinFields (f : fs) = f ++ "," ++ joinFields fs
