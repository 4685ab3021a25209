module Main where

import Data.Char (isSpace, isDigit, toUpper)
import Data.List (isPrefixOf)

-- A small markup formatter: headings, paragraphs filled to a width,
-- bullet and numbered lists, block quotes, code blocks kept as they are,
-- and inline *emphasis* and `code` marks.

data Block
  = Heading Int String
  | Para [String]
  | Bullets [String]
  | Numbered [String]
  | Quote [String]
  | Code [String]
  deriving (Show, Eq)

blank :: String -> Bool
blank = all isSpace

blocks :: [String] -> [Block]
blocks [] = []
blocks (l : ls)
  | blank l = blocks ls
  | "```" `isPrefixOf` l = let (code, rest) = break ("```" `isPrefixOf`) ls
                           in Code code : blocks (drop 1 rest)
  | "#" `isPrefixOf` l = let (hs, title) = span (== '#') l
                         in Heading (length hs) (trim title) : blocks ls
  | isBullet l = let (items, rest) = span isBullet (l : ls)
                 in Bullets (map (trim . drop 2) items) : blocks rest
  | isNumbered l = let (items, rest) = span isNumbered (l : ls)
                   in Numbered (map (trim . drop 1 . dropWhile isDigit) items) : blocks rest
  | "> " `isPrefixOf` l = let (qs, rest) = span ("> " `isPrefixOf`) (l : ls)
                          in Quote (map (drop 2) qs) : blocks rest
  | otherwise = let (ps, rest) = break endsPara (l : ls)
                in Para ps : blocks rest
  where
    endsPara x = blank x || "#" `isPrefixOf` x || isBullet x || "```" `isPrefixOf` x

isBullet :: String -> Bool
isBullet ('-' : ' ' : _) = True
isBullet ('*' : ' ' : _) = True
isBullet _ = False

isNumbered :: String -> Bool
isNumbered s = case span isDigit s of
  (_ : _, '.' : ' ' : _) -> True
  _ -> False

trim :: String -> String
trim = reverse . dropWhile isSpace . reverse . dropWhile isSpace

inline :: String -> String
inline [] = []
inline ('*' : rest) = case break (== '*') rest of
  (em, '*' : more) -> map toUpper em ++ inline more
  _ -> '*' : inline rest
inline ('`' : rest) = case break (== '`') rest of
  (code, '`' : more) -> "[" ++ code ++ "]" ++ inline more
  _ -> '`' : inline rest
inline (c : rest) = c : inline rest

fill :: Int -> String -> [String]
fill w = go [] 0 . words
  where
    go acc _ [] = [unwords (reverse acc) | not (null acc)]
    go [] _ (x : xs) = go [x] (length x) xs
    go acc n (x : xs)
      | n + 1 + length x <= w = go (x : acc) (n + 1 + length x) xs
      | otherwise = unwords (reverse acc) : go [x] (length x) xs

render :: Int -> Block -> [String]
render _ (Heading 1 t) = [map toUpper t, replicate (length t) '=']
render _ (Heading n t) = [replicate (n - 1) ' ' ++ t, replicate (n - 1) ' ' ++ replicate (length t) '-']
render w (Para ls) = fill w (inline (unwords ls))
render w (Bullets is) = concatMap (hang "  * " . fill (w - 4) . inline) is
render w (Numbered is) = concat [ hang (pad (show k ++ ". ")) (fill (w - 4) (inline i)) | (k, i) <- zip [1 :: Int ..] is ]
  where pad s = "  " ++ s ++ replicate (2 - length s + 2) ' '
render w (Quote qs) = map ("  | " ++) (fill (w - 4) (inline (unwords qs)))
render _ (Code cs) = map ("    " ++) cs

hang :: String -> [String] -> [String]
hang _ [] = []
hang first (l : ls) = (first ++ l) : map (replicate (length first) ' ' ++) ls

main :: IO ()
main = do
  s <- getContents
  let bs = blocks (lines s)
  mapM_ (\b -> mapM_ putStrLn (render 40 b) >> putStrLn "") bs
  print (length bs, [ n | Heading n _ <- bs ])
