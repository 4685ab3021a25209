module Main where

-- Files in the program folder: writeFile, appendFile, readFile, handles; Rational arithmetic.

import System.IO
import Data.List (sortBy, isPrefixOf)
import Data.Ratio

data Task = Task { title :: String, prio :: Int, done :: Bool } deriving (Show, Read, Eq)

parseTask :: String -> Maybe Task
parseTask line = case words line of
  (p : d : rest) | all (`elem` "0123456789") p, d `elem` ["y", "n"] -> Just (Task (unwords rest) (read p) (d == "y"))
  _ -> Nothing

summary :: [Task] -> String
summary ts = unlines [ pad 20 (title t) ++ show (prio t) ++ (if done t then " done" else "") | t <- sortBy byPrio ts ]
  where
    byPrio a b = compare (prio b) (prio a)
    pad :: Int -> String -> String
    pad n s
      | length s >= n = take n s
      | otherwise = s ++ replicate (n - length s) '.'

harmonic :: Int -> Rational
harmonic n = sum [ 1 % fromIntegral k | k <- [1 .. n] ]

main :: IO ()
main = do
  writeFile "tasks.txt" "3 n write report\n1 y buy milk\nbad line\n5 n fix the compiler bug\n"
  appendFile "tasks.txt" "2 y call home\n"
  text <- readFile "tasks.txt"
  let tasks = [ t | Just t <- map parseTask (lines text) ]
  putStr (summary tasks)
  h <- openFile "out.txt" WriteMode
  hPutStrLn h (show (length tasks) ++ " tasks")
  mapM_ (hPrint h) (filter done tasks)
  hClose h
  h2 <- openFile "out.txt" ReadMode
  first <- hGetLine h2
  rest <- hGetContents h2
  putStrLn ("first: " ++ first)
  putStr rest
  hClose h2
  withFile "tasks.txt" ReadMode $ \hh -> do
    l <- hGetLine hh
    putStrLn ("tasks start with " ++ show l)
  print (harmonic 10, numerator (harmonic 6), denominator (harmonic 6))
  print (3 % 4 + 1 % 4 :: Rational, recip (5 % 3 :: Rational), (2 % 3) * (3 % 5) :: Rational)
  hPutStrLn stderr "this goes to stderr"
  print (filter ("buy" `isPrefixOf`) (map title tasks))
