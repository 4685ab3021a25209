module Main where

import Data.List (intersperse)
import qualified Data.Map as Map
import Data.Char (isDigit, isSpace)

data JSON = JNull | JBool Bool | JNum Int | JStr String | JArr [JSON] | JObj [(String, JSON)]
  deriving (Eq, Show)

-- the showList idiom: strings become JSON strings, other lists arrays
class ToJSON a where
  toJSON :: a -> JSON
  listToJSON :: [a] -> JSON
  listToJSON = JArr . map toJSON

instance ToJSON Bool where toJSON = JBool
instance ToJSON Int where toJSON = JNum
instance ToJSON Char where
  toJSON c = JStr [c]
  listToJSON = JStr
instance ToJSON a => ToJSON [a] where toJSON = listToJSON
instance ToJSON a => ToJSON (Maybe a) where
  toJSON Nothing = JNull
  toJSON (Just a) = toJSON a
instance (ToJSON a, ToJSON b) => ToJSON (a, b) where
  toJSON (a, b) = JArr [toJSON a, toJSON b]
instance ToJSON v => ToJSON (Map.Map String v) where
  toJSON m = JObj [(k, toJSON v) | (k, v) <- Map.toList m]

class FromJSON a where
  fromJSON :: JSON -> Either String a

instance FromJSON Int where
  fromJSON (JNum n) = Right n
  fromJSON j = Left ("expected a number, got " ++ render j)
instance FromJSON Bool where
  fromJSON (JBool b) = Right b
  fromJSON j = Left ("expected a boolean, got " ++ render j)
instance FromJSON a => FromJSON [a] where
  fromJSON (JArr xs) = mapM fromJSON xs
  fromJSON j = Left ("expected an array, got " ++ render j)
instance FromJSON a => FromJSON (Maybe a) where
  fromJSON JNull = Right Nothing
  fromJSON j = fmap Just (fromJSON j)

data Person = Person { pname :: String, page :: Int, tags :: [String], boss :: Maybe Person }

instance ToJSON Person where
  toJSON p = JObj [("name", toJSON (pname p)), ("age", toJSON (page p)), ("tags", toJSON (tags p)), ("boss", toJSON (boss p))]

field :: FromJSON a => String -> JSON -> Either String a
field k (JObj kvs) = maybe (Left ("missing field " ++ k)) fromJSON (lookup k kvs)
field k _ = Left ("no object for field " ++ k)

render :: JSON -> String
render JNull = "null"
render (JBool b) = if b then "true" else "false"
render (JNum n) = show n
render (JStr s) = show s
render (JArr xs) = "[" ++ concat (intersperse "," (map render xs)) ++ "]"
render (JObj kvs) = "{" ++ concat (intersperse "," [show k ++ ":" ++ render v | (k, v) <- kvs]) ++ "}"

-- a small parser over Maybe
parseJSON :: String -> Maybe (JSON, String)
parseJSON s = case dropWhile isSpace s of
  'n' : 'u' : 'l' : 'l' : r -> Just (JNull, r)
  't' : 'r' : 'u' : 'e' : r -> Just (JBool True, r)
  'f' : 'a' : 'l' : 's' : 'e' : r -> Just (JBool False, r)
  '[' : r -> items r []
  '"' : r -> let (str, rest) = break (== '"') r in Just (JStr str, drop 1 rest)
  r@(c : _) | isDigit c || c == '-' -> case reads r of
                [(n, rest)] -> Just (JNum n, rest)
                _ -> Nothing
  _ -> Nothing
  where
    items r acc = case dropWhile isSpace r of
      ']' : rest -> Just (JArr (reverse acc), rest)
      r' -> do
        (v, rest) <- parseJSON r'
        case dropWhile isSpace rest of
          ',' : rest' -> items rest' (v : acc)
          ']' : rest' -> Just (JArr (reverse (v : acc)), rest')
          _ -> Nothing

decode :: FromJSON a => String -> Either String a
decode s = case parseJSON s of
  Just (j, rest) | all isSpace rest -> fromJSON j
  _ -> Left "syntax error"

main :: IO ()
main = do
  putStrLn (render (toJSON "hello"))
  putStrLn (render (toJSON [1, 2, 3 :: Int]))
  putStrLn (render (toJSON [Just True, Nothing]))
  putStrLn (render (toJSON ["ab", "c"]))
  putStrLn (render (toJSON ((7 :: Int), "seven")))
  putStrLn (render (toJSON (Map.fromList [("b", [True]), ("a", [])])))
  let ann = Person "ann" 50 ["lead"] Nothing
  putStrLn (render (toJSON (Person { pname = "bob", page = 30, tags = [], boss = Just ann })))
  print (decode "[1, 2, -3]" :: Either String [Int])
  print (decode "[[true], [], [false, true]]" :: Either String [[Bool]])
  print (decode "[1, true]" :: Either String [Int])
  print (decode "[null, 4]" :: Either String [Maybe Int])
  print (decode "[1, 2" :: Either String [Int])
  print (field "age" (toJSON ann) :: Either String Int)
  print (field "height" (toJSON ann) :: Either String Int)
  print (parseJSON "[\"x\", [null]] tail")
