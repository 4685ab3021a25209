-- Data.Map.Strict.fromList builds an ascending run at once, yet still
-- forces every value it stores: the second map's size needs the value that
-- raises the error.
module Main where
import qualified Data.Map.Strict as MS

main :: IO ()
main = do
  let m = MS.fromList [(k, k * 2) | k <- [1 .. 1000 :: Int]]
  print (MS.size m, MS.valid m, MS.lookup 500 m)
  print (MS.toList (MS.fromList [(3 :: Int, 'c'), (1, 'a'), (2, 'b'), (1, 'z')]))
  print (MS.size (MS.fromList [(1 :: Int, 'a'), (2, error "value forced"), (3, 'c')]))
  putStrLn "not reached"
