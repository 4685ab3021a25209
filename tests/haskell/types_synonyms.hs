-- Type synonyms with parameters in class methods, signatures and instance
-- contexts: a parser synonym as a method's type with a default that runs
-- it, pairs and environments as synonyms, and a synonym of a function type.
module Main where

import Data.Char (isDigit, isAlpha)

type Parser a = String -> [(a, String)]
type Pair a = (a, a)
type Env k v = [(k, v)]
type Transform a = a -> a
type Matrix = [[Int]]

class Parseable a where
  parser :: Parser a
  parseAll :: String -> Maybe a
  parseAll s = case [ x | (x, "") <- parser s ] of
    (x:_) -> Just x
    [] -> Nothing

instance Parseable Int where
  parser s = case span isDigit s of
    ("", _) -> []
    (ds, rest) -> [(read ds, rest)]

instance Parseable Bool where
  parser ('T':rest) = [(True, rest)]
  parser ('F':rest) = [(False, rest)]
  parser _ = []

instance (Parseable a, Parseable b) => Parseable (a, b) where
  parser s = [ ((a, b), r2) | (a, r1) <- parser s, (',':r1') <- [r1], (b, r2) <- parser r1' ]

swapP :: Pair a -> Pair a
swapP (a, b) = (b, a)

lookupOr :: Eq k => v -> k -> Env k v -> v
lookupOr d k env = maybe d id (lookup k env)

twiceT :: Transform a -> Transform a
twiceT t = t . t

transpose' :: Matrix -> Matrix
transpose' [] = []
transpose' ([] : _) = []
transpose' rows = map head rows : transpose' (map tail rows)

main :: IO ()
main = do
  print (parseAll "42" :: Maybe Int, parseAll "T" :: Maybe Bool, parseAll "x" :: Maybe Int)
  print (parseAll "12,F" :: Maybe (Int, Bool), parseAll "1,2,T" :: Maybe (Int, (Int, Bool)))
  print (swapP (1, 2), swapP ("a", "b"))
  print (lookupOr 0 "b" [("a", 1), ("b", 2)], lookupOr 'z' 3 [(1, 'x')])
  print (twiceT (* 3) 2, twiceT ('a' :) "", twiceT swapP (1, 2))
  print (transpose' [[1, 2, 3], [4, 5, 6]])
