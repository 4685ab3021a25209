module Main where

import Data.Char (isAlpha, isDigit, isSpace, isUpper, isLower, isPunctuation, toLower, toUpper)
import Data.List (sortBy, group, sort, foldl')

-- Word and line statistics over standard input, read lazily with getContents.

data Stats = Stats { nLines :: Int, nWords :: Int, nChars :: Int
                   , nUpper :: Int, nLower :: Int, nDigits :: Int, nPunct :: Int }
  deriving (Show, Eq)

emptyStats :: Stats
emptyStats = Stats 0 0 0 0 0 0 0

countChar :: Stats -> Char -> Stats
countChar s c = s' { nChars = nChars s' + 1 }
  where
    s' | isUpper c = s { nUpper = nUpper s + 1 }
       | isLower c = s { nLower = nLower s + 1 }
       | isDigit c = s { nDigits = nDigits s + 1 }
       | isPunctuation c = s { nPunct = nPunct s + 1 }
       | otherwise = s

stats :: String -> Stats
stats txt = (foldl' countChar emptyStats txt) { nLines = length (lines txt), nWords = length (words txt) }

padRight :: Int -> String -> String
padRight n s = s ++ replicate (n - length s) ' '

padLeft :: Int -> String -> String
padLeft n s = replicate (n - length s) ' ' ++ s

normalise :: String -> String
normalise = map toLower . filter isAlpha

frequencies :: [String] -> [(String, Int)]
frequencies ws = sortBy cmp [ (head g, length g) | g <- group (sort ws) ]
  where cmp (a, x) (b, y) = case compare y x of
                              EQ -> compare a b
                              o -> o

capitalise :: String -> String
capitalise [] = []
capitalise (c:cs) = toUpper c : map toLower cs

longestLine :: [String] -> (Int, String)
longestLine ls = foldr pick (0, "") (zip [1 ..] ls)
  where pick (i, l) (j, best) = if length l >= length best then (i, l) else (j, best)

report :: [(String, Int)] -> [String]
report rows = [ padRight w k ++ " | " ++ padLeft 3 (show v) ++ " " ++ replicate v '*' | (k, v) <- rows ]
  where w = maximum (map (length . fst) rows)

main :: IO ()
main = do
  txt <- getContents
  let s = stats txt
      ls = lines txt
  putStrLn ("lines: " ++ show (nLines s) ++ ", words: " ++ show (nWords s) ++ ", chars: " ++ show (nChars s))
  print s
  let ws = filter (not . null) (map normalise (words txt))
      top = take 6 (frequencies ws)
  mapM_ putStrLn (report top)
  let (i, l) = longestLine ls
  putStrLn ("longest line " ++ show i ++ ": " ++ show l)
  putStrLn (unwords (map capitalise (words (head ls))))
  print (map length ls)
  print [ length (filter isSpace l) | l <- ls ]
  print (words "  leading and   trailing  \t tabs\n")
  print (lines "a\n\nb\n")
  print (lines "no newline at end")
  print (unlines ["x", "y"], unwords ["x", "y"])
