-- No equation matches: the rows are tried in order, each from the left, so
-- the first row fails on the first argument's field before it looks at the
-- second argument; the guard of the last row fails, and the argument no row
-- got to look at is never forced: the program ends with the pattern
-- failure, not with undefined.
module Main where

area :: Maybe Int -> Maybe Int -> Int
area (Just 0) (Just _) = 0
area Nothing (Just n) | n > 0 = n
area (Just n) m | n > 5 = n + maybe 0 id m

main :: IO ()
main = do
  print [area (Just 0) (Just undefined), area Nothing (Just 2), area (Just 9) Nothing, area (Just 7) (Just 1)]
  print (area (Just 1) undefined)
  putStrLn "not reached"
