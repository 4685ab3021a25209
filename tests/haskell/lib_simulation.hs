module Main where

import Control.Monad (forM_, forM, when, unless, replicateM, replicateM_, foldM, mapM_, zipWithM)
import Data.List (intercalate, sortBy, insertBy)
import Data.Ord (comparing)
import qualified Data.Set as Set

-- Simulations: a state monad of the program's own driving a checkout
-- queue with a pseudo-random source, Conway's game of life on a set of
-- cells, and an elevator that serves requests in order.

newtype Sim a = Sim (SimState -> (a, SimState))

data SimState = SimState { seed :: Int, clock :: Int, events :: [String] }

runSim :: Sim a -> SimState -> (a, SimState)
runSim (Sim f) = f

instance Functor Sim where
  fmap f m = Sim (\s -> let (a, s') = runSim m s in (f a, s'))

instance Applicative Sim where
  pure x = Sim (\s -> (x, s))
  mf <*> mx = Sim (\s -> let (f, s1) = runSim mf s
                             (x, s2) = runSim mx s1
                         in (f x, s2))

instance Monad Sim where
  return = pure
  m >>= k = Sim (\s -> let (a, s') = runSim m s in runSim (k a) s')

random :: Int -> Sim Int
random n = Sim (\s -> let x = (seed s * 1103 + 12345) `mod` 32768 in (x `mod` n, s { seed = x }))

tick :: Int -> Sim ()
tick d = Sim (\s -> ((), s { clock = clock s + d }))

now :: Sim Int
now = Sim (\s -> (clock s, s))

note :: String -> Sim ()
note e = Sim (\s -> ((), s { events = events s ++ [e] }))

customer :: Int -> Sim Int
customer i = do
  gap <- random 5
  tick (gap + 1)
  arrived <- now
  items <- random 10
  when (items == 0) (note ("customer " ++ show i ++ " bought nothing"))
  unless (items < 8) (note ("customer " ++ show i ++ " has a full basket"))
  return (arrived * 100 + items)

checkout :: Int -> Sim [(Int, Int)]
checkout n = do
  cs <- forM [1 .. n] customer
  replicateM_ 2 (tick 1)
  return [(c `div` 100, c `mod` 100) | c <- cs]

type Cell = (Int, Int)

lifeStep :: Set.Set Cell -> Set.Set Cell
lifeStep live = Set.fromList [c | c <- candidates, rule c]
  where
    candidates = Set.toList live ++ concatMap neighbours (Set.toList live)
    neighbours (x, y) = [(x + dx, y + dy) | dx <- [-1, 0, 1], dy <- [-1, 0, 1], (dx, dy) /= (0, 0)]
    count c = length (filter (`Set.member` live) (neighbours c))
    rule c = let n = count c in n == 3 || (n == 2 && Set.member c live)

render :: Int -> Int -> Set.Set Cell -> [String]
render w h live = [[if (x, y) `elem` cells then '#' else '.' | x <- [0 .. w - 1]] | y <- [0 .. h - 1]]
  where cells = Set.toList live

elevator :: Int -> [Int] -> (Int, [String])
elevator start requests = foldl move (0, []) (zip (start : requests) requests)
  where
    move (total, logLines) (from, to) =
      let d = abs (to - from)
          dir = case compare to from of
                  GT -> "up"
                  LT -> "down"
                  EQ -> "stay"
      in (total + d, logLines ++ [show from ++ "->" ++ show to ++ " " ++ dir ++ " " ++ show d])

main :: IO ()
main = do
  let (served, final) = runSim (checkout 8) (SimState 7 0 [])
  print served
  putStrLn ("clock " ++ show (clock final) ++ ", seed " ++ show (seed final))
  mapM_ putStrLn (events final)
  let (rolls, _) = runSim (replicateM 10 (random 6)) (SimState 1 0 [])
  print (map (+ 1) rolls)
  let (total, _) = runSim (foldM (\acc _ -> fmap (+ acc) (random 100)) 0 [1 .. 20 :: Int]) (SimState 3 0 [])
  print total
  let (pairs, _) = runSim (zipWithM (\a b -> fmap (\r -> a * b + r) (random 2)) [1, 2, 3] [4, 5, 6]) (SimState 9 0 [])
  print pairs
  let glider = Set.fromList [(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)] :: Set.Set Cell
      generations = iterate lifeStep glider
  forM_ [0, 1, 4] $ \g -> do
    putStrLn ("generation " ++ show g)
    mapM_ putStrLn (render 6 5 (generations !! g))
  print (Set.toList (generations !! 4), map Set.size (take 6 generations))
  let blinker = Set.fromList [(1, 0), (1, 1), (1, 2)] :: Set.Set Cell
  print (lifeStep (lifeStep blinker) == blinker, Set.toList (lifeStep blinker))
  let (dist, trip) = elevator 3 [7, 2, 2, 9, 0]
  putStrLn (intercalate "; " trip)
  print dist
  let queue = foldr (insertBy (comparing snd)) [] [("low", 3), ("high", 1), ("mid", 2), ("high2", 1 :: Int)]
  print (map fst queue, map fst (sortBy (comparing snd) [("b", 2), ("a", 2), ("c", 1 :: Int)]))
