-- Long chains of IO actions that are the values of top-level definitions:
-- each action is dropped once it has run, in the default core.
module Main where

milestones :: IO ()
milestones = mapM_ (\i -> if i `mod` 20000 == 0 then print i else return ()) [1 .. 60000 :: Int]

countdown :: Int -> IO ()
countdown 0 = putStrLn "liftoff"
countdown n = (if n `mod` 25000 == 0 then print n else return ()) >> countdown (n - 1)

main :: IO ()
main = milestones >> countdown 50000 >> print (length (filter ((== '9') . head) (map show [1 .. 20000 :: Int])))
