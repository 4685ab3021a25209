module Main where

import qualified Data.Map as Map
import qualified Data.Set as Set
import Data.Char (toUpper)
import Data.List (intercalate, foldl')
import Data.Maybe (fromMaybe)
import Text.Printf (printf)
import Control.Monad (forM_)

-- Shortest routes between towns by Dijkstra's algorithm, with a set of
-- (distance, town) pairs as the priority queue: deleteFindMin takes the
-- nearest town, and a town already settled is skipped when it comes again.

type Roads = Map.Map String [(String, Int)]

roads :: Roads
roads = Map.fromListWith (++) (concat [[(a, [(b, d)]), (b, [(a, d)])] | (a, b, d) <- links])
  where
    links = [ ("ash", "birch", 7), ("ash", "cedar", 9), ("ash", "fir", 14), ("birch", "cedar", 10)
            , ("birch", "dogwood", 15), ("cedar", "dogwood", 11), ("cedar", "fir", 2), ("dogwood", "elm", 6)
            , ("elm", "fir", 9), ("gum", "hazel", 1) ]

dijkstra :: Roads -> String -> (Map.Map String Int, Map.Map String String)
dijkstra g src = go (Set.singleton (0, src)) (Map.singleton src 0) Map.empty Set.empty
  where
    go queue dist prev done
      | Set.null queue = (dist, prev)
      | otherwise =
          let ((d, u), rest) = Set.deleteFindMin queue
          in if u `Set.member` done
               then go rest dist prev done
               else
                 let edges = fromMaybe [] (Map.lookup u g)
                     better = [(v, d + w) | (v, w) <- edges, maybe True (d + w <) (Map.lookup v dist)]
                     dist' = foldl' (\m (v, dv) -> Map.insert v dv m) dist better
                     prev' = foldl' (\m (v, _) -> Map.insert v u m) prev better
                     queue' = foldl' (\q (v, dv) -> Set.insert (dv, v) q) rest better
                 in go queue' dist' prev' (Set.insert u done)

route :: Map.Map String String -> String -> String -> [String]
route prev src dst = reverse (walk dst)
  where
    walk t | t == src = [t]
           | otherwise = case Map.lookup t prev of
                           Just p -> t : walk p
                           Nothing -> []

main :: IO ()
main = do
  let (dist, prev) = dijkstra roads "ash"
  forM_ (Map.toList dist) $ \(town, d) ->
    printf "%-8s %3d  %s\n" town d (intercalate " > " (route prev "ash" town))
  print (Map.lookup "gum" dist, route prev "ash" "hazel")
  let farthest = Map.foldrWithKey (\t d best -> if d >= snd best then (t, d) else best) ("", -1) dist
  print farthest
  -- the queue on its own: a heap sort, and taking from both ends
  let q = Set.fromList [(5, 'e'), (1, 'a'), (3, 'c'), (1, 'b'), (4, 'd')]
      drain s = if Set.null s then [] else let (x, s') = Set.deleteFindMin s in x : drain s'
  print (drain q, fst (Set.deleteFindMax q), Set.size (snd (Set.deleteFindMax q)))
  let (least, others) = Map.deleteFindMin dist
      (most, _) = Map.deleteFindMax dist
  print (least, most, Map.size others)
  -- renaming keys: a clash keeps the value of the greatest original key,
  -- or combines the values
  let short = Map.mapKeys (take 1) dist
      byLetter = Map.mapKeysWith (+) (map toUpper . take 1) (Map.fromList [("apple", 1), ("avocado", 2), ("banana", 4 :: Int)])
  print (short, byLetter, Map.mapKeysWith (++) (`div` 10) (Map.fromList [(11, "a"), (15, "b"), (23, "c") :: (Int, String)]))
  print (Map.mapKeys negate (Map.fromList [(1 :: Int, 'x'), (2, 'y')]), Map.keys (Map.mapKeys length roads))
