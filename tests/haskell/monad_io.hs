-- IO in order: effects happen in program order inside nested do blocks,
-- mapM_ and forM_ over lists, when and unless, foldM threading a value
-- through IO, replicateM_, sequence of actions, results of actions bound and
-- reused, and a recursive IO loop with an accumulator.
module Main where

import Control.Monad

countdown :: Int -> IO ()
countdown 0 = putStrLn "liftoff"
countdown n = do
  putStr (show n ++ " ")
  countdown (n - 1)

loop :: Int -> Int -> IO Int
loop acc i
  | i > 5 = return acc
  | otherwise = do
      when (even i) (putStrLn ("even " ++ show i))
      loop (acc + i) (i + 1)

step :: Int -> IO Int
step i = do
  putStrLn ("item " ++ show i)
  return (i * 100)

main :: IO ()
main = do
  putStrLn "start"
  mapM_ print [1, 2, 3 :: Int]
  forM_ "ab" (\c -> putStrLn [c, c])
  unless False (putStrLn "unless ran")
  when False (putStrLn "when must not run")
  total <- foldM (\acc x -> do { putStrLn ("add " ++ show x); return (acc + x) }) 0 [10, 20, 30 :: Int]
  print total
  replicateM_ 2 (putStrLn "again")
  xs <- sequence [return 1, return 2, return (3 :: Int)]
  print xs
  ys <- mapM (\x -> return (x * x)) [1, 2, 3 :: Int]
  print (sum ys)
  countdown 3
  r <- loop 0 1
  print r
  let act = putStrLn "shared action"
  act
  act
  z <- liftM (+ 1) (return (41 :: Int))
  print z
  rs <- forM [1, 2, 3 :: Int] step
  print rs
  mapM_ (\(i, s) -> putStrLn (show i ++ ": " ++ s)) (zip [1 :: Int ..] ["x", "y"])
  print =<< return "bound"
  putStrLn "end"
