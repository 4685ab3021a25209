module Main where

import qualified Data.Map as M
import qualified Data.Set as S
import Data.Char (toLower, isAlpha)

-- Word statistics, a graph and an inventory over Data.Map and Data.Set.

text :: String
text = "the quick brown fox jumps over the lazy dog the fox barks and the dog runs"

wordCounts :: M.Map String Int
wordCounts = foldr (\w m -> M.insertWith (+) w 1 m) M.empty (words text)

letterSets :: M.Map Char (S.Set String)
letterSets = M.fromListWith S.union [(head w, S.singleton w) | w <- words text]

type Graph = M.Map Int [Int]

graph :: Graph
graph = M.fromList [(1, [2, 3]), (2, [4]), (3, [4, 5]), (4, [6]), (5, [6]), (6, []), (7, [1])]

reachable :: Graph -> Int -> S.Set Int
reachable g start = go S.empty [start]
  where
    go seen [] = seen
    go seen (x : xs)
      | x `S.member` seen = go seen xs
      | otherwise = go (S.insert x seen) (M.findWithDefault [] x g ++ xs)

-- breadth-first distances
distances :: Graph -> Int -> M.Map Int Int
distances g s = bfs (M.singleton s 0) [s]
  where
    bfs dist [] = dist
    bfs dist (x : queue) =
      let d = dist M.! x
          new = [y | y <- M.findWithDefault [] x g, not (M.member y dist)]
          dist' = foldl (\m y -> M.insert y (d + 1) m) dist new
      in bfs dist' (queue ++ new)

reverseGraph :: Graph -> Graph
reverseGraph g = M.unionWith (++) (M.map (const []) g)
                   (M.fromListWith (++) [(y, [x]) | (x, ys) <- M.toList g, y <- ys])

inventory :: M.Map String Int
inventory = M.fromList [("apple", 5), ("pear", 0), ("plum", 12)]

restock :: M.Map String Int -> M.Map String Int
restock = M.adjust (+ 10) "pear" . M.alter (maybe (Just 1) (Just . (* 2))) "fig"
        . M.alter (fmap (subtract 2)) "apple" . M.alter (const Nothing) "plum"

main :: IO ()
main = do
  putStrLn "-- words"
  print (M.toList wordCounts)
  print (M.size wordCounts, M.lookup "the" wordCounts, M.lookup "cat" wordCounts)
  print (M.findWithDefault 0 "fox" wordCounts, M.findWithDefault 0 "cow" wordCounts)
  print (M.keys (M.filter (> 1) wordCounts), sum (M.elems wordCounts))
  print (M.foldr (+) 0 wordCounts, M.foldrWithKey (\k v acc -> length k * v + acc) 0 wordCounts)
  print (M.toList (M.map S.toList letterSets))
  print (M.lookupMin wordCounts, M.lookupMax wordCounts, fst (M.findMin wordCounts))
  putStrLn "-- graph"
  print (S.toList (reachable graph 1), S.toList (reachable graph 5), S.size (reachable graph 7))
  print (M.toList (distances graph 7))
  print (M.toList (reverseGraph graph))
  print (M.member 7 graph, M.notMember 8 graph, M.keys graph == [1 .. 7])
  putStrLn "-- inventory"
  print (restock inventory)
  print (M.toList (M.unionWith (+) inventory (M.fromList [("apple", 1), ("kiwi", 3)])))
  print (M.toList (M.union (M.fromList [(1, "a"), (2, "b")]) (M.fromList [(2, "x"), (3, "c")])))
  print (M.toList (M.intersectionWith (,) inventory (M.fromList [("plum", 'p'), ("fig", 'f')])))
  print (M.toList (M.difference inventory (M.fromList [("pear", ())])))
  print (M.toList (M.delete "apple" inventory), M.toList (M.delete "none" inventory) == M.toList inventory)
  print (M.toList (M.insert "apple" 99 inventory), M.elems (M.mapWithKey (\k v -> k ++ "=" ++ show v) inventory))
  print (M.toList (M.fromList [(3, 'c'), (1, 'a'), (3, 'C'), (2, 'b')]), M.toList (M.fromListWith (++) [(1, "a"), (1, "b"), (2, "c")]))
  print (fst <$> M.minViewWithKey inventory, M.toDescList inventory)
  print (M.toList (M.filterWithKey (\k _ -> head k == 'p') inventory), M.partition even (M.fromList (zip "abcd" [1 :: Int ..])))
  print (M.foldlWithKey (\acc k v -> acc ++ [(v, k)]) [] inventory)
  print (M.toList (M.insertWith (++) "k" "new" (M.fromList [("k", "old")])))
  print (M.lookupLT 5 (M.fromList (zip [2, 4, 6 :: Int] "abc")), M.lookupGE 5 (M.fromList (zip [2, 4, 6 :: Int] "abc")))
  putStrLn "-- sets"
  let s1 = S.fromList [5, 1, 4, 1, 3 :: Int]
      s2 = S.fromList [4, 5, 6, 7]
  print (S.toList s1, S.size s1, S.member 4 s1, S.member 2 s1)
  print (S.toList (S.union s1 s2), S.toList (S.intersection s1 s2), S.toList (S.difference s1 s2))
  print (S.toList (S.map (`div` 2) s2), S.elems (S.filter odd s2), S.toList (S.insert 0 (S.delete 5 s1)))
  print (S.findMin s1, S.findMax s2, S.isSubsetOf (S.fromList [4, 5]) s1, S.null S.empty, S.toList (S.fromList "mississippi"))
  print (S.partition even s2, S.foldr (:) [] s2, S.elems (S.unions [s1, s2, S.singleton 100]))
  print (s1, M.fromList [(1 :: Int, "one")], show (S.empty :: S.Set Int))
