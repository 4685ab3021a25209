-- A JSON value type rendered compactly and indented, parsed back with
-- nested local helpers in the Maybe monad (pattern binds that fail give
-- Nothing), and the eight queens by a list comprehension.
module Main where
import Data.List (sortBy, foldl')
import Data.Char (isDigit, isSpace)

data JSON = JNull | JBool Bool | JNum Int | JStr String | JArr [JSON] | JObj [(String, JSON)]
  deriving (Show, Eq)

render :: JSON -> String
render JNull = "null"
render (JBool b) = if b then "true" else "false"
render (JNum n) = show n
render (JStr s) = show s
render (JArr xs) = "[" ++ commaSep (map render xs) ++ "]"
render (JObj kvs) = "{" ++ commaSep [show k ++ ":" ++ render v | (k, v) <- kvs] ++ "}"

commaSep :: [String] -> String
commaSep [] = ""
commaSep xs = foldr1 (\a b -> a ++ "," ++ b) xs

pretty :: Int -> JSON -> String
pretty ind v = case v of
  JArr [] -> "[]"
  JObj [] -> "{}"
  JArr xs -> "[\n" ++ items (map (pretty (ind + 2)) xs) ++ "\n" ++ pad ind ++ "]"
  JObj kvs -> "{\n" ++ items [show k ++ ": " ++ pretty (ind + 2) x | (k, x) <- kvs] ++ "\n" ++ pad ind ++ "}"
  _ -> render v
  where pad n = replicate n ' '
        items = foldr1 (\a b -> a ++ ",\n" ++ b) . map (pad (ind + 2) ++)

parseJSON :: String -> Maybe (JSON, String)
parseJSON s = case dropWhile isSpace s of
  'n':'u':'l':'l':rest -> Just (JNull, rest)
  't':'r':'u':'e':rest -> Just (JBool True, rest)
  'f':'a':'l':'s':'e':rest -> Just (JBool False, rest)
  '"':rest -> str "" rest
  '[':rest -> arr [] rest
  '{':rest -> obj [] rest
  cs@(c:_) | isDigit c || c == '-' ->
    let (sign, ds) = if c == '-' then (-1, tail cs) else (1, cs)
        (num, rest) = span isDigit ds
    in if null num then Nothing else Just (JNum (sign * read num), rest)
  _ -> Nothing
  where
    str acc ('\\':'n':r) = str ('\n' : acc) r
    str acc ('\\':c:r) = str (c : acc) r
    str acc ('"':r) = Just (JStr (reverse acc), r)
    str acc (c:r) = str (c : acc) r
    str _ [] = Nothing
    arr acc r = case dropWhile isSpace r of
      ']':r' -> Just (JArr (reverse acc), r')
      r' -> do
        (v, r'') <- parseJSON r'
        case dropWhile isSpace r'' of
          ',':more -> arr (v : acc) more
          ']':more -> Just (JArr (reverse (v : acc)), more)
          _ -> Nothing
    obj acc r = case dropWhile isSpace r of
      '}':r' -> Just (JObj (reverse acc), r')
      r' -> do
        (JStr k, r1) <- parseJSON r'
        ':':r2 <- Just (dropWhile isSpace r1)
        (v, r3) <- parseJSON r2
        case dropWhile isSpace r3 of
          ',':more -> obj ((k, v) : acc) more
          '}':more -> Just (JObj (reverse ((k, v) : acc)), more)
          _ -> Nothing

queens :: Int -> [[Int]]
queens n = go n
  where go 0 = [[]]
        go k = [q : qs | qs <- go (k - 1), q <- [1 .. n], safe q qs]
        safe q qs = and [q /= c && abs (q - c) /= d | (d, c) <- zip [1 ..] qs]

main :: IO ()
main = do
  let doc = JObj [("name", JStr "brontel \"b\"\nline"), ("tags", JArr [JStr "a", JNum (-3), JBool True, JNull]), ("empty", JArr []), ("nested", JObj [("k", JObj [])])]
  putStrLn (render doc)
  putStrLn (pretty 0 doc)
  print (fmap fst (parseJSON (render doc)) == Just doc)
  print (parseJSON "[1, 2, {\"a\": [true, false]}, -17]")
  print (parseJSON "{\"a\" 1}", parseJSON "[1,")
  print (length (queens 8), head (queens 8))
  print (foldl' (+) 0 (map (\q -> sum q) (queens 6)))
