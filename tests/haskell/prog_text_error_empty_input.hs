module Main where

-- The first line of the input is its title: an empty input has none, and
-- head fails.

main :: IO ()
main = do
  s <- getContents
  let ls = lines s
  putStrLn "report"
  putStrLn ("title: " ++ head ls)
  print (length ls)
