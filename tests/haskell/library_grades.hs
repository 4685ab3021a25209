module Main where

import qualified Data.Map as Map
import Data.List (sortBy, groupBy, maximumBy, minimumBy, foldl')
import Data.Ord (comparing)
import Data.Maybe (fromMaybe, mapMaybe)
import Data.Function (on)
import Text.Printf (printf)
import Control.Monad (forM_, when, unless)

-- A grade book: scores per student and course kept in maps, adjusted,
-- merged and reported.  Averages are shown with two decimals from whole
-- numbers: hundredths computed with div and mod.

data Student = Student { name :: String, group :: Char, bonus :: Int } deriving (Show, Read, Eq)

type Book = Map.Map String (Map.Map String Int)

records :: [(String, String, Int)]
records =
  [ ("ada", "math", 91), ("ada", "art", 78), ("bob", "math", 64), ("cy", "art", 88)
  , ("bob", "art", 70), ("ada", "math", 95), ("cy", "math", 59), ("dee", "bio", 73)
  , ("bob", "bio", 81), ("cy", "bio", 90), ("dee", "math", 82), ("dee", "art", 66) ]

-- A later score for the same course replaces the earlier one.
book :: Book
book = Map.fromListWith (flip Map.union) [(s, Map.singleton c g) | (s, c, g) <- records]

students :: [Student]
students = [Student "ada" 'A' 2, Student "bob" 'B' (-3), Student "cy" 'A' 0, Student "dee" 'B' 5]

-- Two decimals of n / d, rounded half up, for non-negative n.
decimal2 :: Int -> Int -> String
decimal2 n d = let h = (200 * n + d) `div` (2 * d) in show (h `div` 100) ++ "." ++ pad (h `mod` 100)
  where pad k = if k < 10 then '0' : show k else show k

average :: [Int] -> String
average [] = "-"
average xs = decimal2 (sum xs) (length xs)

letter :: Int -> Char
letter g
  | g >= 90 = 'A'
  | g >= 80 = 'B'
  | g >= 70 = 'C'
  | g >= 60 = 'D'
  | otherwise = 'F'

main :: IO ()
main = do
  print book
  let courses = Map.keys (Map.unionsWith (+) [Map.map (const (1 :: Int)) cs | cs <- Map.elems book])
  printf "%-6s" "name"
  forM_ courses (printf "%6s")
  printf "%8s\n" "average"
  forM_ (Map.toList book) $ \(s, cs) -> do
    printf "%-6s" s
    forM_ courses $ \c -> printf "%6s" (maybe "." show (Map.lookup c cs))
    printf "%8s\n" (average (Map.elems cs))
  -- bonus points, some negative, applied with adjust; a missing student is left alone
  let withBonus = foldl' (\b st -> Map.adjust (Map.map (+ bonus st)) (name st) b) book
                         (students ++ [Student "eve" 'C' 10])
  print (Map.toList (Map.map Map.toList withBonus))
  print (map (\st -> (name st, bonus st)) students, show (head (tail students)))
  -- per course statistics
  let byCourse = Map.fromListWith (++) [(c, [g]) | (_, cs) <- Map.toList book, (c, g) <- Map.toList cs]
  forM_ (Map.toList byCourse) $ \(c, gs) ->
    printf "%-5s n=%d best=%3d worst=%3d mean=%s letters=%s\n" c (length gs) (maximum gs) (minimum gs)
      (average gs) (map letter gs)
  -- the best student of each group; ties go to the later one
  let means = [(st, sum gs * 100 `div` length gs) | st <- students, let gs = Map.elems (fromMaybe Map.empty (Map.lookup (name st) book))]
      groups = groupBy ((==) `on` (group . fst)) (sortBy (comparing (group . fst)) means)
  forM_ groups $ \g -> do
    let (best, m) = maximumBy (comparing snd) g
        (worst, w) = minimumBy (comparing snd) g
    printf "group %c: best %s (%d), lowest %s (%d)\n" (group best) (name best) m (name worst) w
  -- a student drops a course, another joins one, a third leaves altogether
  let changed = Map.alter (fmap (Map.delete "art")) "ada"
              . Map.alter (Just . Map.insert "bio" 77 . fromMaybe Map.empty) "eve"
              . Map.alter (const Nothing) "bob"
              $ book
  print changed
  print (Map.foldrWithKey (\s cs acc -> (s, Map.size cs) : acc) [] changed)
  print (Map.findWithDefault Map.empty "bob" changed, Map.member "eve" changed, Map.lookupMin changed)
  let passed = Map.filter (not . Map.null) (Map.map (Map.filter (>= 70)) book)
  print (Map.map Map.keys passed)
  let failing = Map.keys (Map.filter (any (< 60) . Map.elems) book)
  when (null failing) (putStrLn "nobody failed")
  unless (null failing) (putStrLn ("failed something: " ++ unwords failing))
  print (read (show students) :: [Student])
  print (mapMaybe (\st -> if bonus st < 0 then Just (name st, negate (bonus st)) else Nothing) students)
