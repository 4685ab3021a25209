-- Loops over long ranges and a long line whose bounds are known only when
-- the program runs, in the default core: a recursive producer that hands
-- on an argument unchanged (the end of a range) must not keep its earlier
-- rounds alive, nor may the loop that reads a line.
module Main where

upFrom :: Int -> Int -> [Int]
upFrom i y = i : (if i == y then [] else upFrom (i + 1) y)

main :: IO ()
main = do
  n <- return 60000
  print (length [1 .. n])
  print (length (filter even (upFrom 1 n)))
  mapM_ (\i -> if i `mod` 20000 == 0 then print i else return ()) [1 .. n]
  line <- getLine
  print (length line, length (filter (== ',') line))
  rest <- getContents
  print (length (lines rest))
