module Algo.Search
  ( queens
  , perms
  , dijkstra
  , topoSort
  , Graph
  , mkGraph
  ) where

import qualified Data.Map as M
import qualified Data.Set as S
import Data.List (delete, foldl')

-- n-queens by backtracking: one column per row, columns listed from row 1
queens :: Int -> [[Int]]
queens n = go n
  where
    go 0 = [[]]
    go k = [q : qs | qs <- go (k - 1), q <- [1 .. n], safe q qs]
    safe q qs = and [q /= c && abs (q - c) /= d | (d, c) <- zip [1 ..] qs]

-- permutations in lexicographic order of the input's order
perms :: Eq a => [a] -> [[a]]
perms [] = [[]]
perms xs = [x : p | x <- xs, p <- perms (delete x xs)]

-- the least element and the rest, as a Maybe
pop :: Ord a => S.Set a -> Maybe (a, S.Set a)
pop s
  | S.null s = Nothing
  | otherwise = Just (S.deleteFindMin s)

type Graph = M.Map Char [(Char, Int)]

mkGraph :: [(Char, Char, Int)] -> Graph
mkGraph es = M.fromListWith (++) ([(a, [(b, w)]) | (a, b, w) <- es] ++ [(b, []) | (_, b, _) <- es])

-- shortest distances with a set as the priority queue
dijkstra :: Graph -> Char -> M.Map Char Int
dijkstra g src = loop (S.singleton (0, src)) (M.singleton src 0)
  where
    loop frontier dist = case pop frontier of
      Nothing -> dist
      Just ((d, u), rest)
        | d > M.findWithDefault maxBound u dist -> loop rest dist
        | otherwise ->
            let edges = M.findWithDefault [] u g
                (frontier', dist') = foldl' relax (rest, dist) edges
                relax (f, dm) (v, w) =
                  let nd = d + w
                  in if nd < M.findWithDefault maxBound v dm
                       then (S.insert (nd, v) f, M.insert v nd dm)
                       else (f, dm)
            in loop frontier' dist'

-- Kahn's algorithm; the smallest ready vertex goes first
topoSort :: Graph -> Maybe [Char]
topoSort g = go (S.fromList [v | (v, 0) <- M.toList indeg0]) indeg0 []
  where
    indeg0 = M.unionWith (+) (M.map (const 0) g) (M.fromListWith (+) [(v, 1 :: Int) | (_, es) <- M.toList g, (v, _) <- es])
    go ready indeg acc = case pop ready of
      Nothing -> if length acc == M.size g then Just (reverse acc) else Nothing
      Just (u, rest) ->
        let succs = map fst (M.findWithDefault [] u g)
            indeg' = foldr (M.adjust (subtract 1)) indeg succs
            newly = [v | v <- succs, M.findWithDefault 0 v indeg' == 0]
        in go (foldr S.insert rest newly) indeg' (u : acc)
