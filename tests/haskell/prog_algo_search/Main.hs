module Main where

import Algo.Numbers
import Algo.Search
import qualified Data.Map as M
import Data.List (sort)

roads :: Graph
roads = mkGraph
  [ ('a', 'b', 7), ('a', 'c', 9), ('a', 'f', 14), ('b', 'c', 10), ('b', 'd', 15)
  , ('c', 'd', 11), ('c', 'f', 2), ('d', 'e', 6), ('f', 'e', 9) ]

tasks :: Graph
tasks = mkGraph [(a, b, 1) | (a, b) <- [('u', 'w'), ('s', 'u'), ('s', 't'), ('t', 'w'), ('w', 'x'), ('v', 'x')]]

cyclic :: Graph
cyclic = mkGraph [('p', 'q', 1), ('q', 'r', 1), ('r', 'p', 1), ('z', 'p', 1)]

main :: IO ()
main = do
  putStrLn "-- queens"
  print (map (length . queens) [1 .. 7])
  print (head (queens 8), length (queens 8))
  putStrLn "-- permutations"
  print (perms "abc", length (perms [1 .. 6 :: Int]), perms ([] :: [Int]))
  print (sort (perms [3, 1, 2 :: Int]) == perms [1, 2, 3])
  putStrLn "-- graphs"
  print (M.toList (dijkstra roads 'a'))
  print (M.toList (dijkstra roads 'd'))
  print (topoSort tasks, topoSort cyclic)
  putStrLn "-- numbers"
  print (primesUpTo 100)
  print (length (primesUpTo 5000), last (primesUpTo 5000), primesUpTo 1, primesUpTo 2)
  print (map factorize [360, 97, 1, 1024, 999999])
  print (map totient [1, 9, 10, 36, 97], filter perfect [1 .. 500])
  print (egcd 240 46, egcd 17 5, [let (g, x, y) = egcd a b in a * x + b * y == g | (a, b) <- [(99, 78), (5, 3), (12, 0)]])
  print (modPow 2 10 1000, modPow 3 200 9973, modPow 7 0 1, modPow 5 3 13)
  print (collatzLongest 1000)
