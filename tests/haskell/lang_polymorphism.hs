-- Polymorphism with class constraints: a constructor class used to fill a
-- container chosen by the caller's annotation, mutually recursive
-- functions under one Integral signature, local helpers with and without
-- signatures of their own inside constrained functions, pattern bindings
-- of a tuple in where, and higher-order composition.
module Main where

class Container f where
  empty :: f a
  insert :: a -> f a -> f a
  cToList :: f a -> [a]

newtype Stack a = Stack [a]
instance Container Stack where
  empty = Stack []
  insert x (Stack xs) = Stack (x : xs)
  cToList (Stack xs) = xs

fill :: Container f => [a] -> f a
fill = foldr insert empty

isEven, isOdd :: Integral a => a -> Bool
isEven 0 = True
isEven n = isOdd (n - 1)
isOdd 0 = False
isOdd n = isEven (n - 1)

describe :: (Show a, Show b) => a -> [b] -> String
describe x ys = header ++ concatMap item ys
  where header = "[" ++ show x ++ "]"
        item y = " " ++ fmt y
        fmt :: Show c => c -> String
        fmt v = "<" ++ show v ++ ">"

pairs :: (Eq a, Show a) => [a] -> [String]
pairs xs = [show a ++ "=" ++ show b | (a, b) <- zip xs (tail xs), a /= b]

stats :: [Int] -> (Int, Int, Int)
stats xs = (lo, hi, total)
  where (lo, hi) = foldr step (head xs, head xs) xs
        step x (l, h) = (min x l, max x h)
        total = sum xs

twoShows :: (Show a) => a -> Int -> String
twoShows x n = show x ++ show n ++ show [x] ++ show (Just n)

compose3 :: (c -> d) -> (b -> c) -> (a -> b) -> a -> d
compose3 f g h = f . g . h

applyTwice :: (a -> a) -> a -> a
applyTwice f = f . f

main :: IO ()
main = do
  print (cToList (fill "abc" :: Stack Char))
  print (map isEven [0, 7, 10 :: Int], isOdd (7 :: Integer))
  putStrLn (describe (Just 'x') [1, 2, 3 :: Int])
  putStrLn (describe "s" [True])
  print (pairs [1, 1, 2, 3, 3 :: Int], pairs "aab")
  print (stats [3, 1, 4, 1, 5, 9, 2, 6])
  putStrLn (twoShows 'q' 3 ++ twoShows (Left 2 :: Either Int ()) (-1))
  print (compose3 show (+ 1) length "four", applyTwice (applyTwice (* 2)) 1, applyTwice tail "abcd")
  let showAll :: Show a => [a] -> String
      showAll = unwords . map show
  putStrLn (showAll [1, 2, 3 :: Int] ++ " | " ++ showAll "xy")
  let limit = 3
  print (take limit "abcdef", replicate limit True)
