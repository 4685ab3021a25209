module Main where

import Data.List (intercalate, transpose, sortBy, insert, delete, (\\), union, intersect, splitAt, isSuffixOf, isInfixOf, stripPrefix, tails, inits, subsequences, permutations, zipWith3, mapAccumL, dropWhileEnd)
import Data.Char (isSpace, toUpper)

-- Text layout: wrapped paragraphs, justified lines, tables and number
-- formatting, driven by interact over standard input.

wrap :: Int -> String -> [String]
wrap width = go . words
  where
    go [] = []
    go (w : ws) = fill w ws
    fill line [] = [line]
    fill line (w : ws)
      | length line + 1 + length w <= width = fill (line ++ " " ++ w) ws
      | otherwise = line : fill w ws

justify :: Int -> String -> String
justify width line = case words line of
  [w] -> w
  ws -> let gaps = length ws - 1
            spaces = width - sum (map length ws)
            (q, r) = spaces `divMod` gaps
            seps = replicate r (replicate (q + 1) ' ') ++ replicate (gaps - r) (replicate q ' ')
        in concat (zipWith (++) ws (seps ++ [""]))

centre :: Int -> String -> String
centre width s = let total = width - length s
                     left = total `div` 2
                 in replicate left ' ' ++ s ++ replicate (total - left) ' '

table :: [String] -> [[String]] -> String
table header rows = unlines ([line, fmt header, line] ++ map fmt rows ++ [line])
  where
    widths = map (maximum . map length) (transpose (header : rows))
    fmt cells = "| " ++ intercalate " | " (zipWith pad widths cells) ++ " |"
    pad w c = if all (`elem` "-0123456789") c then replicate (w - length c) ' ' ++ c else c ++ replicate (w - length c) ' '
    line = "+" ++ intercalate "+" [replicate (w + 2) '-' | w <- widths] ++ "+"

commas :: Int -> String
commas n
  | n < 0 = '-' : commas (negate n)
  | otherwise = reverse (intercalate "," (chunks (reverse (show n))))
  where chunks [] = []
        chunks s = let (a, b) = splitAt 3 s in a : chunks b

trim :: String -> String
trim = dropWhileEnd isSpace . dropWhile isSpace

process :: String -> String
process input =
  let paragraph = unwords (map trim (takeWhile (not . null . trim) (lines input)))
      rest = drop 1 (dropWhile (not . null . trim) (lines input))
      wrapped = wrap 30 paragraph
      rows = [words r | r <- rest, not (null (trim r))]
  in unlines (map (\l -> "[" ++ l ++ "]") wrapped)
     ++ unlines (map (\l -> "[" ++ justify 30 l ++ "]") (init wrapped) ++ ["[" ++ last wrapped ++ "]"])
     ++ "[" ++ centre 30 "* * *" ++ "]\n"
     ++ table ["name", "qty", "price"] rows
     ++ unwords (map commas [0, 999, 1000, 1234567, -98765, 100000000]) ++ "\n"
     ++ show (snd (mapAccumL (\acc r -> (acc + read (r !! 1), acc + read (r !! 1))) (0 :: Int) rows)) ++ "\n"

main :: IO ()
main = do
  interact process
  print (insert 4 [1, 3, 5, 7], delete 3 [1, 3, 5, 3], [1, 2, 3, 4, 5, 3] \\ [3, 1], union [1, 2, 3] [3, 4, 1, 5], intersect [1, 2, 3, 4] [4, 2, 6])
  print ("ing" `isSuffixOf` "testing", "ell" `isInfixOf` "hello", stripPrefix "foo" "foobar", stripPrefix "x" "foobar")
  print (tails [1, 2, 3], inits "abc", subsequences "abc", permutations [1, 2, 3])
  print (zipWith3 (\a b c -> a : b : [c]) "abc" "def" "ghi", map (map toUpper) (wrap 10 "one two three four five six"))
  print (length (permutations [1 .. 5 :: Int]), take 9 (permutations "abcd"), map (take 4) (take 3 (permutations [1 :: Int ..])))
