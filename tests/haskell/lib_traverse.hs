module Main where

import Data.Foldable (for_, traverse_, foldl', toList, asum, sequenceA_)
import Data.Traversable (for, traverse, sequenceA)
import Data.Functor ((<&>), ($>), void)
import Control.Monad (when, forM_, void)
import System.Environment (getArgs, getProgName)
import Data.Char (toUpper, isDigit)

-- The list folds and traversals of the newer standard modules, as programs
-- written against them use them.

parseAge :: String -> Maybe Int
parseAge s = if not (null s) && all isDigit s then Just (read s) else Nothing

main :: IO ()
main = do
  args <- getArgs
  when (null args) (putStrLn "no arguments")
  for_ [1, 2, 3 :: Int] (\i -> putStrLn (replicate i '+'))
  traverse_ print "ab"
  sequenceA_ [putStr "x", putStr "y", putStrLn "z"]
  squares <- for [1 .. 4 :: Int] (\i -> return (i * i))
  print squares
  print (traverse parseAge ["12", "7"], traverse parseAge ["12", "x"], sequenceA [Just 'a', Just 'b'])
  print (for [1, 2, 3 :: Int] (\x -> if x > 0 then Right x else Left x), sequenceA [[1, 2], [3 :: Int]])
  print (foldl' (+) 0 [1 .. 100 :: Int], toList "abc", asum [Nothing, Just 3, Just (4 :: Int)], asum [[1], [2, 3 :: Int]])
  print (Just 4 <&> (+ 1), [1, 2 :: Int] <&> show, Just 'x' $> "y", void (Just 'q'))
  r <- void (return (5 :: Int))
  print r
  name <- return "brontel" <&> map toUpper
  putStrLn name
  forM_ (zip [1 :: Int ..] "hi") print
