module Main where

import Data.List (transpose, nub, (\\), minimumBy)
import Data.Char (digitToInt, intToDigit)
import qualified Data.Map as M

-- A Sudoku solver: the grid as a map from cells to digits, filled by
-- depth-first search that always tries the cell with the fewest candidates.

type Cell = (Int, Int)
type Grid = M.Map Cell Int

parse :: [String] -> Grid
parse rows = M.fromList [((r, c), digitToInt ch) | (r, row) <- zip [0 ..] rows, (c, ch) <- zip [0 ..] row, ch /= '.']

peers :: Cell -> [Cell]
peers (r, c) = nub ([(r, c') | c' <- [0 .. 8]] ++ [(r', c) | r' <- [0 .. 8]] ++
                    [(r', c') | r' <- [br .. br + 2], c' <- [bc .. bc + 2]]) \\ [(r, c)]
  where br = 3 * (r `div` 3)
        bc = 3 * (c `div` 3)

candidates :: Grid -> Cell -> [Int]
candidates g cell = [1 .. 9] \\ [d | p <- peers cell, Just d <- [M.lookup p g]]

solve :: Grid -> [Grid]
solve g
  | null open = [g]
  | otherwise = [s | d <- cands, s <- solve (M.insert cell d g)]
  where
    open = [(r, c) | r <- [0 .. 8], c <- [0 .. 8], not (M.member (r, c) g)]
    scored = [(length cs, cell', cs) | cell' <- open, let cs = candidates g cell']
    (_, cell, cands) = minimumBy (\(a, _, _) (b, _, _) -> compare a b) scored

render :: Grid -> [String]
render g = [[maybe '.' intToDigit (M.lookup (r, c) g) | c <- [0 .. 8]] | r <- [0 .. 8]]

valid :: Grid -> Bool
valid g = all ok (rows ++ transpose rows ++ boxes)
  where
    rows = [[g M.! (r, c) | c <- [0 .. 8]] | r <- [0 .. 8]]
    boxes = [[g M.! (r, c) | r <- [br .. br + 2], c <- [bc .. bc + 2]] | br <- [0, 3, 6], bc <- [0, 3, 6]]
    ok xs = length (nub xs) == 9

puzzle :: [String]
puzzle =
  [ "53..7....", "6..195...", ".98....6.", "8...6...3", "4..8.3..1"
  , "7...2...6", ".6....28.", "...419..5", "....8..79" ]

main :: IO ()
main = do
  let g = parse puzzle
  print (M.size g, candidates g (0, 2), length (peers (4, 4)))
  case solve g of
    (s : _) -> mapM_ putStrLn (render s) >> print (valid s, M.size s)
    [] -> putStrLn "no solution"
