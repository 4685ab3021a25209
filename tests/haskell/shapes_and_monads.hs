-- A class with a default method, folds and traversals in Maybe and Either, literal and guarded case alternatives.
module Main where

import Control.Monad (foldM, zipWithM, when, unless, forM)
import Data.Maybe (catMaybes, mapMaybe, fromJust, isNothing)

class Shape a where
  area :: a -> Int
  perimeter :: a -> Int
  describe :: a -> String
  describe x = "area " ++ show (area x) ++ ", perimeter " ++ show (perimeter x)

data Rect = Rect Int Int
data Square = Square Int

instance Shape Rect where
  area (Rect w h) = w * h
  perimeter (Rect w h) = 2 * (w + h)

instance Shape Square where
  area (Square s) = s * s
  perimeter (Square s) = 4 * s
  describe s = "square: " ++ show (area s)

safeDiv :: Int -> Int -> Either String Int
safeDiv _ 0 = Left "divide by zero"
safeDiv a b = Right (a `div` b)

classify :: Int -> String
classify n = case n of
  0 -> "zero"
  -1 -> "minus one"
  _ | n < 0 -> "negative"
    | even n -> "even"
    | otherwise -> "odd"

parseAge :: String -> Maybe Int
parseAge s = case reads s of
  [(n, "")] | n >= 0 && n < 150 -> Just n
  _ -> Nothing

main :: IO ()
main = do
  putStrLn (describe (Rect 3 4))
  putStrLn (describe (Square 5))
  print (foldM safeDiv 1000 [2, 5, 10])
  print (foldM safeDiv 1000 [2, 0, 10])
  print (mapM parseAge ["12", "40", "7"])
  print (mapM parseAge ["12", "x", "7"])
  print (mapMaybe parseAge ["1", "-3", "200", "99"], catMaybes [Just 1, Nothing, Just (3 :: Int)])
  print (map classify [0, -1, -7, 4, 9])
  r <- zipWithM (\i s -> do { putStrLn (show i ++ ": " ++ s); return (i * length s) }) [1 :: Int ..] ["ab", "cde"]
  print r
  rs <- forM [1 .. 3 :: Int] (\i -> return (i * i))
  print rs
  when (sum rs > 10) (putStrLn "big")
  unless (isNothing (Just ())) (putStrLn "something")
  let (q, r') = 47 `divMod` 5
      [a, b, c] = "xyz"
      (first : _) = words "hello there"
  print (q, r', a, b, c, first)
  print (sequence [Just 1, Just 2, Just (3 :: Int)], sequence [[1, 2], [3 :: Int]])
  print (fromJust (lookup "b" (zip ["a", "b"] [1 :: Int ..])))
  print (show "tab\there", "quote\"s", '\'', "\123x" == "\123\&x")
