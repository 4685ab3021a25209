-- error called by user code with a message built at run time, deep inside a
-- lazy structure, after output; and a failing pattern of a case expression
-- is never reached.
module Main where

check :: Int -> Int
check n
  | n > 3 = error ("too big: " ++ show n)
  | otherwise = n * 10

main :: IO ()
main = do
  mapM_ (print . check) [1, 2, 3]
  putStrLn "three done"
  print (map check [4, 5])
  putStrLn "not reached"
