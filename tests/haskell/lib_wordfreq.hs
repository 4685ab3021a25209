module Main where

import Data.Char (toLower, isAlpha, isSpace, toUpper)
import Data.List (sortBy, groupBy, sort, nub, foldl', intercalate, isPrefixOf)

-- Word frequency over standard input: counts, a sorted table, and a few
-- other views of the same text.

normalise :: String -> [String]
normalise = words . map (\c -> if isAlpha c then toLower c else ' ')

frequencies :: [String] -> [(String, Int)]
frequencies ws = map (\g -> (head g, length g)) (groupBy (==) (sort ws))

byCount :: (String, Int) -> (String, Int) -> Ordering
byCount (w1, n1) (w2, n2) = case compare n2 n1 of
                              EQ -> compare w1 w2
                              other -> other

padRight :: Int -> String -> String
padRight n s = s ++ replicate (n - length s) ' '

padLeft :: Int -> String -> String
padLeft n s = replicate (n - length s) ' ' ++ s

capitalise :: String -> String
capitalise [] = []
capitalise (c:cs) = toUpper c : cs

main :: IO ()
main = do
  text <- getContents
  let ls = lines text
      ws = normalise text
      freq = sortBy byCount (frequencies ws)
      width = maximum (map (length . fst) freq)
  putStrLn ("lines: " ++ show (length ls))
  putStrLn ("words: " ++ show (length ws))
  putStrLn ("distinct: " ++ show (length (nub ws)))
  putStrLn ("characters: " ++ show (foldl' (\n _ -> n + 1) (0 :: Int) text))
  putStrLn ("blank lines: " ++ show (length (filter (all isSpace) ls)))
  putStrLn (replicate (width + 6) '-')
  mapM_ (\(w, n) -> putStrLn (padRight width w ++ " | " ++ padLeft 3 (show n))) (take 8 freq)
  putStrLn (replicate (width + 6) '-')
  putStrLn ("once: " ++ intercalate ", " [w | (w, 1) <- freq])
  putStrLn ("starting with th: " ++ show (filter ("th" `isPrefixOf`) (nub ws)))
  putStrLn ("longest line: " ++ show (maximum (map length ls)))
  putStrLn (unwords (map capitalise (take 5 ws)))
  putStr (unlines (map reverse (take 2 ls)))
  print (words "  leading and   trailing  ", lines "a\n\nb\n", unlines [], unwords ["x", "", "y"])
