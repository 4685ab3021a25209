-- Instance methods with local helpers: a let and a where inside a method
-- whose constraints mention the instance's own type and its variable, and
-- methods with a constraint of their own on a variable named like the
-- Prelude's instance variables, shown inside lists, Maybe and tuples.
module Main where

data T a = T a [a]

instance Show a => Show (T a) where
  show t@(T x xs) = let f y = show (y, length xs) in f x ++ g 'c' ++ g True
    where g z = "/" ++ show [z] ++ show (T' 1)

data T' = T' Int deriving Show

class Pretty x where
  pp :: Show a => x -> [a] -> String

instance Pretty Bool where
  pp b ys = show b ++ show ys ++ show (map Just ys)

instance Show a => Pretty (Maybe a) where
  pp m ys = case m of
    Nothing -> "none" ++ show ys
    Just v -> let h k = show (k, v, ys) in h 'k'

main :: IO ()
main = do
  print (T 'a' "bc")
  putStrLn (show (T (Just 1) [Nothing]))
  putStrLn (pp True "xy" ++ pp (Just 3) [True] ++ pp (Nothing :: Maybe Int) [()])
