module Main where

-- A sudoku solver: list comprehensions, backtracking, minimumBy.

import Data.List (minimumBy, (\\), foldl')
import Data.Ord (comparing)
import Data.Char (digitToInt, intToDigit)

type Board = [[Int]]

parse :: String -> Board
parse = map (map toCell) . lines
  where toCell '.' = 0
        toCell c = digitToInt c

render :: Board -> String
render = unlines . map (map (\n -> if n == 0 then '.' else intToDigit n))

rows, cols, boxes :: Board -> [[Int]]
rows = id
cols b = [ [ r !! c | r <- b ] | c <- [0 .. 8] ]
boxes b = [ [ b !! r !! c | r <- [br .. br + 2], c <- [bc .. bc + 2] ] | br <- [0, 3, 6], bc <- [0, 3, 6] ]

candidates :: Board -> Int -> Int -> [Int]
candidates b r c = [1 .. 9] \\ (rows b !! r ++ cols b !! c ++ boxes b !! (3 * (r `div` 3) + c `div` 3))

empties :: Board -> [(Int, Int)]
empties b = [ (r, c) | r <- [0 .. 8], c <- [0 .. 8], b !! r !! c == 0 ]

set :: Board -> (Int, Int) -> Int -> Board
set b (r, c) v = [ [ if (i, j) == (r, c) then v else x | (j, x) <- zip [0 ..] row ] | (i, row) <- zip [0 ..] b ]

solve :: Board -> [Board]
solve b = case empties b of
  [] -> [b]
  es ->
    let scored = [ (e, candidates b (fst e) (snd e)) | e <- es ]
        (pos, cs) = minimumBy (comparing (length . snd)) scored
    in concat [ solve (set b pos v) | v <- cs ]

valid :: Board -> Bool
valid b = all ok (rows b) && all ok (cols b) && all ok (boxes b)
  where ok xs = foldl' (\acc x -> acc && x `elem` xs) True [1 .. 9]

puzzle :: String
puzzle = unlines
  [ "53..7...."
  , "6..195..."
  , ".98....6."
  , "8...6...3"
  , "4..8.3..1"
  , "7...2...6"
  , ".6....28."
  , "...419..5"
  , "....8..79" ]

main :: IO ()
main = do
  let b = parse puzzle
  case solve b of
    (s : _) -> do
      putStr (render s)
      print (valid s)
    [] -> putStrLn "no solution"
