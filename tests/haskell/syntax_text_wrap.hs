module Main where

import Data.Char (isSpace, toUpper)
import Data.List (intercalate)

-- Reads paragraphs from stdin (blank-line separated), wraps each to a width
-- given on the first line, justifies all but the last line of each, and
-- numbers the paragraphs; a line starting with '#' is a heading.

data Block = Heading String | Para [String]

blocks :: [String] -> [Block]
blocks [] = []
blocks (l : ls)
  | all isSpace l = blocks ls
  | head l == '#' = Heading (dropWhile (== ' ') (tail l)) : blocks ls
  | otherwise = let (body, rest) = break (\x -> all isSpace x || take 1 x == "#") (l : ls)
                in Para (concatMap words body) : blocks rest

wrap :: Int -> [String] -> [[String]]
wrap _ [] = []
wrap w (x : xs) = go [x] (length x) xs
  where
    go line _ [] = [reverse line]
    go line n (y : ys)
      | n + 1 + length y <= w = go (y : line) (n + 1 + length y) ys
      | otherwise = reverse line : go [y] (length y) ys

justify :: Int -> [String] -> String
justify _ [word] = word
justify w ws = concat (zipWith (++) ws (gaps ++ [""]))
  where
    slots = length ws - 1
    spaces = w - sum (map length ws)
    (q, r) = spaces `divMod` slots
    gaps = [ replicate (q + (if i <= r then 1 else 0)) ' ' | i <- [1 .. slots] ]

render :: Int -> [Block] -> [String]
render w = go 1
  where
    go _ [] = []
    go n (Heading h : bs) = map toUpper h : replicate (length h) '=' : go n bs
    go n (Para ws : bs) =
      let ls = wrap (w - 4) ws
          body = [ justify (w - 4) l | l <- init ls ] ++ [ unwords (last ls) ]
          labelled = zipWith (\i s -> (if i == 0 then pad (show n ++ ".") else "    ") ++ s) [0 :: Int ..] body
      in labelled ++ [""] ++ go (n + 1) bs
    pad s = s ++ replicate (4 - length s) ' '

main :: IO ()
main = interact $ \input ->
  case lines input of
    [] -> "no input\n"
    (first : rest) ->
      let width = read first :: Int
          out = render width (blocks rest)
      in unlines out ++ "(" ++ intercalate ", " [show (length out) ++ " lines", "width " ++ show width] ++ ")\n"
