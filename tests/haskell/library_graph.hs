module Main where

import qualified Data.Set as Set
import qualified Data.Map as Map
import Data.List (foldl', sortBy, unfoldr, intercalate)
import Data.Maybe (fromMaybe, catMaybes)
import Data.Ord (comparing)

-- Graph searches over Data.Set and Data.Map: breadth-first distances and
-- paths, connected components, a topological order and a maze on a grid.

type Graph = Map.Map Int (Set.Set Int)

undirected :: [(Int, Int)] -> Graph
undirected es = Map.fromListWith Set.union (concat [[(a, Set.singleton b), (b, Set.singleton a)] | (a, b) <- es])

neighbours :: Graph -> Int -> [Int]
neighbours g v = Set.toList (Map.findWithDefault Set.empty v g)

-- Distances from a start and the parent each vertex was reached from.
bfs :: Graph -> Int -> (Map.Map Int Int, Map.Map Int Int)
bfs g s = go [s] (Map.singleton s 0) Map.empty
  where
    go [] dist par = (dist, par)
    go (v : queue) dist par =
      let d = dist Map.! v
          fresh = [w | w <- neighbours g v, Map.notMember w dist]
          dist' = foldl' (\m w -> Map.insert w (d + 1) m) dist fresh
          par' = foldl' (\m w -> Map.insert w v m) par fresh
      in go (queue ++ fresh) dist' par'

pathTo :: Map.Map Int Int -> Int -> Int -> Maybe [Int]
pathTo par s t
  | t == s = Just [s]
  | otherwise = fmap (++ [t]) (Map.lookup t par >>= \p -> pathTo par s p)

components :: Graph -> [Set.Set Int]
components g = unfoldr next (Set.fromList (Map.keys g))
  where
    next left = case Set.minView left of
      Nothing -> Nothing
      Just (v, _) -> let comp = Set.fromList (Map.keys (fst (bfs g v)))
                     in Just (comp, left `Set.difference` comp)

-- Kahn's algorithm, always taking the smallest ready vertex.
topo :: [(Int, Int)] -> Either [Int] [Int]
topo es =
  let vs = Set.fromList (concat [[a, b] | (a, b) <- es])
      indeg0 = Map.fromList [(v, 0 :: Int) | v <- Set.toList vs]
      indeg = foldl' (\m (_, b) -> Map.adjust (+ 1) b m) indeg0 es
      out = Map.fromListWith (++) [(a, [b]) | (a, b) <- es]
      ready = Set.fromList [v | (v, 0) <- Map.toList indeg]
      go r deg acc = case Set.minView r of
        Nothing -> reverse acc
        Just (v, r') ->
          let succs = Map.findWithDefault [] v out
              deg' = foldl' (\m w -> Map.adjust (subtract 1) w m) deg succs
              newly = [w | w <- succs, Map.lookup w deg' == Just 0]
          in go (foldr Set.insert r' newly) deg' (v : acc)
      order = go ready indeg []
  in if length order == Set.size vs then Right order else Left (Set.toList (vs `Set.difference` Set.fromList order))

maze :: [String]
maze = [ "#########"
       , "#S..#...#"
       , "#.#.#.#.#"
       , "#.#...#.#"
       , "#.#####.#"
       , "#...#..E#"
       , "#########" ]

solve :: [String] -> Maybe Int
solve rows = go [start] (Set.singleton start) 0
  where
    cells = [((r, c), ch) | (r, row) <- zip [0 ..] rows, (c, ch) <- zip [0 ..] row]
    open = Set.fromList [p | (p, ch) <- cells, ch /= '#']
    start = head [p | (p, 'S') <- cells]
    goal = head [p | (p, 'E') <- cells]
    go [] _ _ = Nothing
    go frontier seen n
      | goal `elem` frontier = Just n
      | otherwise =
          let next = Set.toList (Set.fromList [q | (r, c) <- frontier, q <- [(r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)],
                                                   q `Set.member` open, not (q `Set.member` seen)])
          in go next (foldr Set.insert seen next) (n + 1)

main :: IO ()
main = do
  let edges = [(1, 2), (2, 3), (3, 4), (4, 1), (2, 5), (5, 6), (7, 8), (8, 9), (10, 10), (6, 3)]
      g = undirected edges
  print g
  let (dist, par) = bfs g 1
  print (Map.toList dist)
  print [(t, pathTo par 1 t) | t <- [6, 4, 1, 9]]
  print (components g)
  print (map Set.size (components g), Set.unions (components g) == Set.fromList (Map.keys g))
  let byDist = Map.fromListWith Set.union [(d, Set.singleton v) | (v, d) <- Map.toList dist]
  putStrLn (intercalate "; " [show d ++ ": " ++ unwords (map show (Set.toList vs)) | (d, vs) <- Map.toList byDist])
  print (topo [(5, 11), (7, 11), (7, 8), (3, 8), (3, 10), (11, 2), (11, 9), (11, 10), (8, 9)])
  print (topo [(1, 2), (2, 3), (3, 1), (0, 1), (3, 4)])
  print (solve maze, solve (map (map (\ch -> if ch == 'E' then '.' else ch)) maze ++ ["E"]))
  let s1 = Set.fromList [3, 1, 4, 1, 5, 9, 2, 6 :: Int]
      s2 = Set.fromList [2, 7, 1, 8, 2, 8 :: Int]
  print (Set.union s1 s2, Set.intersection s1 s2, Set.difference s1 s2, s1 Set.\\ s2)
  print (Set.isSubsetOf (Set.fromList [1, 2]) s1, Set.member 7 s1, Set.findMin s2, Set.findMax s2, Set.size s1)
  print (Set.toDescList s1, Set.elems (Set.map (`mod` 3) s1), Set.partition even s1, Set.split 4 s1)
  print (Set.lookupLT 4 s1, Set.lookupGE 7 s1, Set.lookupGT 9 s1, Set.elemAt 2 s1, Set.findIndex 9 s1)
  print (Set.foldr (:) [] s2, Set.foldl (flip (:)) [] s2, Set.deleteMin s2, Set.deleteMax s2, Set.maxView s2)
  print (Set.filter odd s1, Set.null (Set.filter (> 100) s1), Set.insert 0 s2, Set.delete 8 s2, Set.empty :: Set.Set Int)
  print (Set.fromList "mississippi", Set.fromList [(2, 'b'), (1, 'z'), (2, 'a')], show (Just (Set.singleton (-1 :: Int))))
  print (compare s1 s2, s1 == Set.fromList (Set.toList s1), Set.disjoint s1 (Set.fromList [0, 10]))
  print (catMaybes [Set.lookupMin s1, Set.lookupMax (Set.empty :: Set.Set Int)], fromMaybe 0 (Set.lookupMax s2))
  print (sortBy (comparing negate) (Set.toList s2))
