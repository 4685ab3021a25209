module Main where
import qualified Data.Map as M

-- Runs of ascending keys with repeats: each repeat combined with the last
-- value as an insertion would, the new value first.
main :: IO ()
main = do
  let sorted = [(k `div` 3, [k]) | k <- [0 .. 14 :: Int]]
  print (M.fromListWith (++) sorted, M.valid (M.fromListWith (++) sorted))
  print (M.fromListWithKey (\k a b -> show k ++ a ++ b) [(1 :: Int, "a"), (1, "b"), (2, "c"), (2, "d"), (2, "e"), (1, "f"), (3, "g")])
  print (M.fromList [(1 :: Int, 'a'), (1, 'b'), (2, 'c'), (2, 'd'), (0, 'e'), (2, 'f')], M.fromListWith (+) [(5 :: Int, 1 :: Int), (5, 2)])
  print (M.fromListWith (++) [(1 :: Int, "x")], M.fromListWith (++) ([] :: [(Int, String)]), M.toList (M.fromListWith (+) [(k `div` 10, 1 :: Int) | k <- [1 .. 100 :: Int]]))
  print (M.size (M.fromListWith (\_ _ -> error "combined") [(1 :: Int, 'a'), (1, 'b'), (2, 'c')]))
