module Main where

-- A default resting on a superclass, a writer monad over a monoid, a rose
-- tree, grouping, monadic helpers and reading.

import qualified Data.Map as M
import Data.List (sortBy, groupBy)
import Data.Function (on)
import Control.Monad (mapM_, zipWithM_, filterM, liftM2)
import System.IO
import Data.Monoid

class (Eq a, Show a) => Token a where
  render :: a -> String
  render = show

data Op = Plus | Minus deriving (Eq, Show)
instance Token Op

newtype Writer w a = Writer { runWriter :: (a, w) }
instance Functor (Writer w) where
  fmap f (Writer (a, w)) = Writer (f a, w)
instance Monoid w => Applicative (Writer w) where
  pure a = Writer (a, mempty)
  Writer (f, w1) <*> Writer (a, w2) = Writer (f a, w1 `mappend` w2)
instance Monoid w => Monad (Writer w) where
  return = pure
  Writer (a, w) >>= k = let Writer (b, w') = k a in Writer (b, w `mappend` w')

tell :: w -> Writer w ()
tell w = Writer ((), w)

factW :: Int -> Writer [String] Int
factW 0 = do
  tell ["fact 0 = 1"]
  return 1
factW n = do
  r <- factW (n - 1)
  let v = n * r
  tell ["fact " ++ show n ++ " = " ++ show v]
  return v

data Rose a = Rose a [Rose a] deriving Show

depth :: Rose a -> Int
depth (Rose _ []) = 1
depth (Rose _ ks) = 1 + maximum (map depth ks)

flatten :: Rose a -> [a]
flatten (Rose a ks) = a : concatMap flatten ks

build :: Int -> Rose Int
build 0 = Rose 0 []
build n = Rose n [build (n - 1), build (n `div` 2)]

main :: IO ()
main = do
  hSetBuffering stdout NoBuffering
  putStrLn (render Plus ++ render Minus)
  let (v, logs) = runWriter (factW 5)
  mapM_ putStrLn logs
  print v
  let t = build 4
  print (depth t, length (flatten t), sum (flatten t))
  print (Rose 'a' [Rose 'b' []])
  let people = [("ann", 31), ("bob", 25), ("cid", 31), ("dee", 25), ("eve", 40)]
  let grouped = groupBy ((==) `on` snd) (sortBy (compare `on` snd) people)
  mapM_ (\g -> putStrLn (show (snd (head g)) ++ ": " ++ unwords (map fst g))) grouped
  zipWithM_ (\i s -> putStrLn (show i ++ ". " ++ s)) [1 :: Int ..] ["first", "second"]
  print (filterM (const [True, False]) [1, 2, 3])
  print (liftM2 (+) (Just 3) (Just 4), (,) <$> Just 1 <*> Just "x")
  print (either length negate (Left "abc" :: Either String Int), maybe 0 (+ 1) (Just 5), uncurry (+) (3, 4), curry fst 1 2)
  print (read "-12" :: Int, read "(-3,\"hi\")" :: (Int, String), read " [ 1 , 2 ] " :: [Int])
  print (show (-5), showString "ab" "cd", shows 12 "!", [show x | x <- [1.0, 2.0 :: Double]])
  print (M.foldr (+) 0 (M.fromList [(1, 10), (2, 20)]), M.toList (M.unionWith (+) (M.fromList [(1, 1)]) (M.fromList [(1, 2), (3, 3)])))
  print (let xs = 1 : map (* 2) xs in take 10 xs)
  print (let fibs = 0 : 1 : zipWith (+) fibs (tail fibs) in fibs !! 40)
  print (words . map (\c -> if c == ',' then ' ' else c) $ "a,b,,c")
  print (fromEnum 'A', toEnum 98 :: Char, ['a' .. 'f'], ['a', 'c' .. 'i'], [10, 8 .. 1])
  print (minimum "hello", maximum [2, 9, 4], product [1 .. 10], sum [], lines "a\n\nb")
  print (quot 7 2, rem 7 (-2), div 7 (-2), mod 7 (-2), 7 `divMod` 3)
