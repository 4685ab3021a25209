module Main where

import qualified Data.Map as Map
import qualified Data.Set as Set
import qualified Data.Map.Strict as Strict
import Data.Map (Map)
import Data.Set (Set)
import Data.Char (toLower, isAlpha)
import Data.List (foldl', sortBy)
import Data.Ord (comparing, Down(..))
import Data.Maybe (fromMaybe)

-- Maps and sets as programs use them: counting words, a phone book, a
-- graph searched breadth first, and many insertions and deletions.

wordCounts :: String -> Map String Int
wordCounts = foldl' (\m w -> Map.insertWith (+) w 1 m) Map.empty . words . map toLower . filter (\c -> isAlpha c || c == ' ')

type Graph = Map Int [Int]

graph :: Graph
graph = Map.fromList [(1, [2, 3]), (2, [4]), (3, [4, 5]), (4, [6]), (5, [6]), (6, []), (7, [1])]

bfs :: Graph -> Int -> Map Int Int
bfs g start = go (Map.singleton start 0) [start]
  where
    go dist [] = dist
    go dist (v : queue) =
      let d = dist Map.! v
          next = [w | w <- Map.findWithDefault [] v g, Map.notMember w dist]
          dist' = foldl' (\m w -> Map.insert w (d + 1) m) dist next
      in go dist' (queue ++ next)

reachable :: Graph -> Int -> Set Int
reachable g v = go Set.empty [v]
  where
    go seen [] = seen
    go seen (x : xs)
      | Set.member x seen = go seen xs
      | otherwise = go (Set.insert x seen) (Map.findWithDefault [] x g ++ xs)

main :: IO ()
main = do
  let wc = wordCounts "the cat and the hat and the bat sat on the mat"
  print wc
  print (Map.toList wc, Map.size wc, Map.lookup "the" wc, Map.lookup "dog" wc, Map.member "cat" wc)
  print (take 3 (sortBy (comparing (Down . snd)) (Map.toList wc)), Map.keys (Map.filter (== 1) wc))
  let book = Map.fromList [("ann", "555-1234"), ("bob", "555-9876"), ("cat", "555-0000")]
      book2 = Map.adjust (++ " ext 2") "bob" (Map.delete "cat" (Map.insert "dan" "555-4444" book))
  print (book2, Map.elems book2, Map.findWithDefault "none" "cat" book2)
  print (Map.alter (fmap (map toLower)) "ann" (Map.fromList [("ann", "ABC")]), Map.alter (const (Just "new")) "eve" Map.empty)
  print (Map.update (\v -> if v > 1 then Just (v - 1) else Nothing) "cat" wc Map.!? "cat", Map.update (Just . (* 10)) "the" wc Map.! "the")
  print (bfs graph 1, bfs graph 7 Map.! 6)
  print (reachable graph 3, Set.toList (reachable graph 7), Set.size (reachable graph 6))
  let m1 = Map.fromList [(i, i * i) | i <- [1 .. 10 :: Int]]
      m2 = Map.fromList [(i, negate i) | i <- [5, 7 .. 15 :: Int]]
  print (Map.union m1 m2 Map.! 7, Map.unionWith (+) m1 m2 Map.! 7, Map.keys (Map.intersection m1 m2), Map.keys (Map.difference m1 m2))
  print (Map.intersectionWith (,) m1 m2, Map.keys (m2 Map.\\ m1))
  print (Map.foldr (+) 0 m1, Map.foldrWithKey (\k v acc -> k + v + acc) 0 m1, Map.foldlWithKey (\acc k _ -> k : acc) [] m2, Map.foldl (-) 0 m2)
  print (Map.lookupMin m1, Map.lookupMax m2, Map.findMin m2, Map.deleteMin (Map.fromList [(1, 'a'), (2, 'b')]), Map.lookupMin (Map.empty :: Map Int Int))
  print (Map.lookupLT 5 m2, Map.lookupGE 8 m2, Map.lookupLE 4 m2, Map.lookupGT 15 m2, Map.elemAt 2 m2, Map.lookupIndex 9 m2)
  print (Map.map show (Map.fromList [(1, True)]), fmap negate (Map.fromList [('a', 1)]), Map.mapWithKey (\k v -> k : v) (Map.fromList [('x', "yz")]))
  print (Map.partition even m1, Map.mapMaybe (\v -> if v > 50 then Just (v `div` 2) else Nothing) m1)
  print (Map.fromListWith (++) [(even x, [x]) | x <- [1 .. 6 :: Int]], Map.fromListWith (+) [("a", 1), ("b", 2), ("a", 3 :: Int)])
  print (Map.toDescList (Map.fromList (zip "abc" [1 :: Int ..])), Map.split 3 (Map.fromList (zip [1 .. 5 :: Int] "abcde")))
  print (m1 == Map.fromList (reverse (Map.toList m1)), compare m1 m2, Map.fromList [(1, 'a')] < Map.fromList [(1, 'b')], Map.null Map.empty)
  print (Map.unions [Map.singleton 1 'a', Map.singleton 2 'b', Map.singleton 1 'c'], Map.unionsWith (+) [Map.singleton 'k' 1, Map.singleton 'k' (2 :: Int)])
  print (Map.isSubmapOf (Map.fromList [(1, 1)]) m1, Map.isSubmapOf (Map.fromList [(1, 2)]) m1, Just (Map.fromList [(1, -1)]))
  let big = foldl' (\m i -> Map.insert ((i * 37) `mod` 400) i m) Map.empty [1 .. 400 :: Int]
      smaller = foldl' (flip Map.delete) big [0, 3 .. 399]
  print (Map.size big, Map.valid big, Map.size smaller, Map.valid smaller, Map.lookup 74 big, Map.lookup 3 smaller, sum (Map.elems smaller))
  let s1 = Set.fromList "mississippi"
      s2 = Set.fromList "misp"
  print (s1, Set.toList s1, Set.member 's' s1, Set.size s1, Set.insert 'a' s1, Set.delete 'm' s1)
  print (Set.union s1 (Set.fromList "xyz"), Set.intersection s1 (Set.fromList "spam"), Set.difference s1 s2, s1 == s2, Set.isSubsetOf s2 s1)
  print (Set.map (`div` 2) (Set.fromList [1 .. 10 :: Int]), Set.filter odd (Set.fromList [1 .. 10 :: Int]), Set.partition (> 'm') s1)
  print (Set.findMin s1, Set.findMax s1, Set.elems (Set.deleteMin s1), Set.toDescList s1, Set.foldr (:) [] s1, Set.null Set.empty)
  print (Set.unions [Set.singleton 3, Set.fromList [1, 2], Set.empty :: Set Int], Set.lookupGT 'n' s1, Set.elemAt 0 s1, Set.split 'n' s1)
  print (fromMaybe 0 (Map.lookup "zzz" wc), Map.keys (Map.fromList [(Set.fromList [2, 1], "s"), (Set.fromList [1 :: Int], "t")]))
  let counts = foldl' (\m i -> Strict.insertWith (+) (i `mod` 7) i m) Strict.empty [1 .. 2000 :: Int]
  print (counts, Strict.adjust (* 2) 0 counts Strict.! 0, Strict.fromListWith (++) [(1 :: Int, "x"), (1, "y")], Strict.map negate (Strict.singleton 'k' (3 :: Int)))
