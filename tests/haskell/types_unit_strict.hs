-- The unit type's instances match the constructor (), as derived instances
-- do, so comparing or showing a unit that fails to evaluate fails too.
module Main where

unit :: Int -> ()
unit n = if n > 0 then () else error ("no unit for " ++ show n)

main :: IO ()
main = do
  print (unit 1 == (), compare (unit 2) (), fromEnum (unit 3))
  putStrLn "before"
  print (unit 0 == ())
  putStrLn "not reached"
