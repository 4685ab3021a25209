module Main where

import System.IO
import Data.Char (isDigit, isSpace)
import Data.Maybe (mapMaybe, fromMaybe)

-- A ledger read line by line until end of input: commands, numbers
-- (negative ones too), records, Maybe and reads.

data Entry = Entry { who :: String, amount :: Int, note :: Maybe String }
  deriving (Show, Read, Eq, Ord)

data Cmd = Add Entry | Query String | Dump | Bad String
  deriving Show

parseInt :: String -> Maybe Int
parseInt s = case reads s of
  [(n, rest)] | all isSpace rest -> Just n
  _ -> Nothing

parseCmd :: String -> Cmd
parseCmd line = case words line of
  ("add" : name : num : rest) -> case parseInt num of
      Just n -> Add (Entry name n (if null rest then Nothing else Just (unwords rest)))
      Nothing -> Bad ("not a number: " ++ num)
  ["query", name] -> Query name
  ["dump"] -> Dump
  _ -> Bad line

balance :: String -> [Entry] -> Int
balance name es = sum [ amount e | e <- es, who e == name ]

loop :: Int -> [Entry] -> IO [Entry]
loop n es = do
  eof <- isEOF
  if eof
    then return (reverse es)
    else do
      line <- getLine
      case parseCmd line of
        Add e -> do
          putStrLn (show n ++ ": added " ++ show e)
          loop (n + 1) (e : es)
        Query name -> do
          putStrLn (show n ++ ": " ++ name ++ " has " ++ show (balance name es))
          loop (n + 1) es
        Dump -> do
          mapM_ print (reverse es)
          loop (n + 1) es
        Bad why -> do
          hPutStrLn stderr ("line " ++ show n ++ ": " ++ why)
          putStrLn (show n ++ ": ignored")
          loop (n + 1) es

main :: IO ()
main = do
  es <- loop 1 []
  print (length es)
  print (map amount es, sum (map amount es))
  print (maximum es)
  let back = read (show es) :: [Entry]
  print (back == es)
  print (read "Entry { who = \"z\", amount = -3, note = Just \"x\" }" :: Entry)
  print (read " ( -5 , \"s\" , [Just 1,Nothing] ) " :: (Int, String, [Maybe Int]))
  print (reads "12 rest" :: [(Int, String)])
  print (reads "-12" :: [(Int, String)])
  print (reads "nope" :: [(Int, String)])
  print (read "[(1,'a'),(2,'b')]" :: [(Int, Char)])
  print (show (-5 :: Int), showsPrec 11 (-5 :: Int) "", show (Just (-5 :: Int)))
  print (Just (Left (3, -4)) :: Maybe (Either (Int, Int) String))
  print (mapMaybe parseInt ["1", "x", "-2", " 3 ", "4x"])
  print (fromMaybe 0 (parseInt "oops"))
  print (read "  (  (  7 ) ) " :: Int)
  print ((read "-7") + 1 :: Int, negate (read "(-7)") :: Int)
