-- Two modules with an instance of Show for one type, both imported: a type
-- is an instance of a class at most once in a program, so it is refused,
-- rather than run with one module's show in the other's code (fancy wrote
-- what plain writes).
module Main where

import Point
import Plain
import Fancy

main :: IO ()
main = do
  putStrLn (plain (Point 1 2))
  putStrLn (fancy (Point 1 2))
