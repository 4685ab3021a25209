-- Eight files may be open at one time; a closed one frees its place, and the
-- ninth open at once is refused as too many open files, with the bound.
module Main where
import System.IO
main :: IO ()
main = do
  hs <- mapM (\i -> openFile ("many-" ++ show i) WriteMode) [1 .. 8 :: Int]
  hClose (head hs)
  _ <- openFile "many-again" WriteMode
  putStrLn "eight open"
  _ <- openFile "many-9" WriteMode
  putStrLn "not reached"
