-- Huffman codes, run lengths, rot13, Pascal's triangle and a map of strings.
module Main where

import Data.List (sortBy, insertBy, unfoldr, transpose, intercalate)
import Data.Char (ord, chr, isUpper, isLower)
import qualified Data.Map as M

-- Huffman coding over a small text.
data HTree = HLeaf Int Char | HNode Int HTree HTree deriving Show

weight :: HTree -> Int
weight (HLeaf w _) = w
weight (HNode w _ _) = w

build :: [HTree] -> HTree
build [t] = t
build (a : b : rest) = build (insertBy (\x y -> compare (weight x) (weight y)) (HNode (weight a + weight b) a b) rest)
build [] = error "empty"

codes :: HTree -> [(Char, String)]
codes (HLeaf _ c) = [(c, "0")]
codes t = go t ""
  where
    go (HLeaf _ c) acc = [(c, reverse acc)]
    go (HNode _ l r) acc = go l ('0' : acc) ++ go r ('1' : acc)

frequencies :: String -> [(Char, Int)]
frequencies s = M.toList (M.fromListWith (+) [(c, 1) | c <- s])

-- Run-length encoding with unfoldr.
rle :: String -> [(Char, Int)]
rle = unfoldr step
  where
    step [] = Nothing
    step (c : cs) = let (same, rest) = span (== c) cs in Just ((c, 1 + length same), rest)

-- Rot13
rot13 :: Char -> Char
rot13 c
  | isUpper c = rot 'A'
  | isLower c = rot 'a'
  | otherwise = c
  where rot base = chr ((ord c - ord base + 13) `mod` 26 + ord base)

-- Pascal's triangle
pascal :: [[Integer]]
pascal = iterate (\row -> zipWith (+) (0 : row) (row ++ [0])) [1]

main :: IO ()
main = do
  let text = "abracadabra alakazam"
      freqs = frequencies text
      tree = build (sortBy (\x y -> compare (weight x) (weight y)) [HLeaf n c | (c, n) <- freqs])
      table = codes tree
      encoded = concatMap (\c -> maybe "?" id (lookup c table)) text
  print freqs
  print (weight tree, length encoded)
  mapM_ (\(c, code) -> putStrLn (show c ++ " " ++ code)) (sortBy (\a b -> compare (length (snd a), fst a) (length (snd b), fst b)) table)
  print (rle "aaabccddddde")
  putStrLn (map rot13 "Hello, World!")
  putStrLn (map rot13 (map rot13 "Hello, World!"))
  mapM_ (putStrLn . unwords . map show) (take 7 pascal)
  print (transpose ["abc", "de", "fghi"])
  putStrLn (intercalate " | " (map (show . sum) (take 10 pascal)))
  let m = M.insertWith (++) "k" "new" (M.fromList [("k", "old"), ("j", "x")])
  print (M.toList m, M.lookup "j" m, M.member "z" m, M.size m)
  print (M.foldrWithKey (\k v acc -> k ++ "=" ++ v ++ ";" ++ acc) "" m)
