-- error called by user code with a message built at run time, inside a lazy
-- list that is summed after earlier output; the lines before it appear and
-- the program fails.
module Main where

check :: Int -> Int
check n
  | n > 3 = error ("too big: " ++ show n)
  | otherwise = n * 10

main :: IO ()
main = do
  mapM_ (print . check) [1, 2, 3]
  putStrLn "three done"
  print (sum (map check [4, 5]))
  putStrLn "not reached"
