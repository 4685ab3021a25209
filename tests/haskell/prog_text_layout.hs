module Main where

import Data.Char (isSpace, toUpper, isDigit)
import Data.List (transpose, intersperse, sortBy, maximumBy)
import Data.Maybe (fromMaybe, listToMaybe)

-- Text layout: wrapping, justification, centred titles, tables with
-- per-column alignment, and a custom Show with showsPrec.

data Align = L | R | C deriving (Show, Eq)

data Expr = Num Int | Neg Expr | Expr :+ Expr | Expr :* Expr | Var String

infixl 6 :+
infixl 7 :*

instance Show Expr where
  showsPrec _ (Num n) = shows n
  showsPrec _ (Var v) = showString v
  showsPrec d (Neg e) = showParen (d > 9) (showString "-" . showsPrec 10 e)
  showsPrec d (a :+ b) = showParen (d > 6) (showsPrec 6 a . showString " + " . showsPrec 7 b)
  showsPrec d (a :* b) = showParen (d > 7) (showsPrec 7 a . showString " * " . showsPrec 8 b)

wrap :: Int -> String -> [String]
wrap width = go . words
  where
    go [] = []
    go (w:ws) = let (line, rest) = fill (length w) [w] ws in unwords line : go rest
    fill _ acc [] = (reverse acc, [])
    fill n acc (w:ws)
      | n + 1 + length w <= width = fill (n + 1 + length w) (w : acc) ws
      | otherwise = (reverse acc, w : ws)

justify :: Int -> String -> String
justify width line
  | length ws < 2 = line
  | otherwise = concat (zipWith (++) ws (gaps ++ [""]))
  where
    ws = words line
    holes = length ws - 1
    spaces = width - sum (map length ws)
    (q, r) = spaces `divMod` holes
    gaps = [ replicate (q + (if i < r then 1 else 0)) ' ' | i <- [0 .. holes - 1] ]

align :: Align -> Int -> String -> String
align L n s = s ++ replicate (n - length s) ' '
align R n s = replicate (n - length s) ' ' ++ s
align C n s = let total = n - length s
                  left = total `div` 2
              in replicate left ' ' ++ s ++ replicate (total - left) ' '

table :: [Align] -> [String] -> [[String]] -> [String]
table aligns header rows = [border, fmt header, border] ++ map fmt rows ++ [border]
  where
    widths = map (maximum . map length) (transpose (header : rows))
    fmt cells = "| " ++ concat (intersperse " | " (zipWith3 align aligns widths cells)) ++ " |"
    border = "+" ++ concat (intersperse "+" [ replicate (w + 2) '-' | w <- widths ]) ++ "+"

isNumber' :: String -> Bool
isNumber' ('-' : ds@(_:_)) = all isDigit ds
isNumber' ds = not (null ds) && all isDigit ds

text :: String
text = "It was the best of times, it was the worst of times, it was the age of wisdom, \
       \it was the age of foolishness, it was the epoch of belief, it was the epoch of incredulity."

main :: IO ()
main = do
  let ls = wrap 30 text
  mapM_ (\l -> putStrLn ("|" ++ align L 30 l ++ "|")) ls
  putStrLn ""
  mapM_ (\l -> putStrLn ("|" ++ justify 30 l ++ "|")) (init ls)
  putStrLn ("|" ++ align L 30 (last ls) ++ "|")
  putStrLn ("[" ++ align C 30 (map toUpper "a tale of two cities") ++ "]")
  putStrLn ("[" ++ align C 7 "odd" ++ "][" ++ align C 8 "odd" ++ "]")
  let rows = [ ["apples", "3", "-12"], ["kiwi", "1024", "7"], ["fig", "", "0"] ]
  mapM_ putStrLn (table [L, R, R] ["fruit", "count", "delta"] rows)
  print [ isNumber' c | r <- rows, c <- r ]
  let e = (Num 1 :+ Num 2) :* Neg (Var "x") :+ Num 3 :* (Num 4 :+ Neg (Num (-5)))
  print e
  print (Just e)
  print [Num 1 :+ Num 2, Neg (Neg (Num 0))]
  putStrLn (shows (3 :: Int) . showChar ' ' . showString "end" $ "")
  print (wrap 5 "a bb ccc dddddddd e", wrap 10 "", wrap 10 "   ")
  print (listToMaybe (filter ((> 5) . length) (words text)))
  print (fromMaybe "none" (listToMaybe []))
  let longest = maximumBy (\a b -> compare (length a) (length b)) (words text)
  putStrLn longest
