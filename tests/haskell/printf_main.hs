-- A main without a signature whose statements leave their result types
-- open (printf's): main has type IO t, which fixes them.
module Main where

import Text.Printf

report :: String -> Int -> String
report name n = printf "%-6s|%4d" name n

main = do
  printf "%d items\n" (3 :: Int)
  printf "%s and %s\n" "this" "that"
  putStrLn (report "apples" 12)
  mapM_ (\(k, v) -> printf "%s=%d\n" k v) [("a", 1 :: Int), ("b", 2)]
  printf "done\n"
