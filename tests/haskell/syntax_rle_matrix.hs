-- A run-length encoder and decoder, and a matrix pretty-printer with
-- multiplication and power: lambdas with as-patterns, let ... in under case,
-- nested comprehensions, point-free pipelines with (.) and ($).
module Main where

import Data.Char (isDigit, isSpace)
import Data.List (group, transpose, intercalate)

-- Run-length encoding both ways, and a matrix pretty-printer.

encode :: String -> [(Int, Char)]
encode = map (\g@(c:_) -> (length g, c)) . group

encodeText :: String -> String
encodeText = concatMap render . encode
  where render (1, c) = [c]
        render (n, c) = show n ++ [c]

decodeText :: String -> String
decodeText [] = []
decodeText s =
  let (ds, rest) = span isDigit s
  in case rest of
       [] -> error "dangling count"
       (c:cs)
         | null ds -> c : decodeText cs
         | otherwise -> replicate (read ds) c ++ decodeText cs

type Matrix = [[Int]]

showMatrix :: Matrix -> String
showMatrix m = intercalate "\n" (map showRow m)
  where
    widths = map (maximum . map (length . show)) (transpose m)
    showRow row = "| " ++ unwords (zipWith pad widths row) ++ " |"
    pad w x = let s = show x in replicate (w - length s) ' ' ++ s

mmul :: Matrix -> Matrix -> Matrix
mmul a b = [ [ sum (zipWith (*) r c) | c <- transpose b ] | r <- a ]

identity :: Int -> Matrix
identity n = [ [ if i == j then 1 else 0 | j <- [1 .. n] ] | i <- [1 .. n] ]

mpow :: Matrix -> Int -> Matrix
mpow m 0 = identity (length m)
mpow m k
  | even k = let h = mpow m (k `div` 2) in mmul h h
  | otherwise = mmul m (mpow m (k - 1))

main :: IO ()
main = do
  let samples = ["aaabccddddd", "abc", "", "zzzzzzzzzzzz", "aabbaa"]
  mapM_ (\s -> let e = encodeText s
               in putStrLn (show s ++ " -> " ++ show e ++ " -> " ++ show (decodeText e))) samples
  print (encode "mississippi")
  let m = [[1, -2, 3], [40, 5, -600], [7, 8, 9]]
  putStrLn (showMatrix m)
  putStrLn ""
  putStrLn (showMatrix (mmul m (identity 3)))
  putStrLn ""
  putStrLn . showMatrix $ mpow [[1, 1], [1, 0]] 20
  print (transpose ["abc", "de", "f"])
