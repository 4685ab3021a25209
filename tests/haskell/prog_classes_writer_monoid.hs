module Main where

import Control.Monad (forM_, when, unless, foldM, mapM_)

-- a monoid class of the program's own, and a writer over any monoid
class Monoid' w where
  mempty' :: w
  mappend' :: w -> w -> w

instance Monoid' [a] where
  mempty' = []
  mappend' = (++)

newtype Sum = Sum Int deriving Show
instance Monoid' Sum where
  mempty' = Sum 0
  mappend' (Sum a) (Sum b) = Sum (a + b)

data Stats = Stats { count :: Int, total :: Int, biggest :: Maybe Int } deriving Show
instance Monoid' Stats where
  mempty' = Stats 0 0 Nothing
  mappend' a b = Stats { count = count a + count b
                       , total = total a + total b
                       , biggest = bigger (biggest a) (biggest b) }
    where bigger Nothing y = y
          bigger x Nothing = x
          bigger (Just x) (Just y) = Just (max x y)

instance (Monoid' a, Monoid' b) => Monoid' (a, b) where
  mempty' = (mempty', mempty')
  mappend' (a, b) (c, d) = (mappend' a c, mappend' b d)

newtype Writer w a = Writer { runWriter :: (a, w) }

instance Functor (Writer w) where
  fmap f (Writer (a, w)) = Writer (f a, w)

instance Monoid' w => Monad (Writer w) where
  return a = Writer (a, mempty')
  Writer (a, w) >>= k = let Writer (b, w') = k a in Writer (b, mappend' w w')

tell :: w -> Writer w ()
tell w = Writer ((), w)

execWriter :: Writer w a -> w
execWriter = snd . runWriter

stat :: Int -> Stats
stat n = Stats 1 n (Just n)

-- an insertion sort that logs its comparisons
insertW :: Int -> [Int] -> Writer (Sum, [String]) [Int]
insertW x [] = return [x]
insertW x (y : ys) = do
  tell (Sum 1, [show x ++ "<=" ++ show y])
  if x <= y
    then return (x : y : ys)
    else do
      rest <- insertW x ys
      return (y : rest)

sortW :: [Int] -> Writer (Sum, [String]) [Int]
sortW = foldM (flip insertW) []

-- a traversal that collects statistics and warnings together
audit :: [(String, Int)] -> Writer (Stats, [String]) Int
audit items = do
  forM_ items (\(name, price) -> do
    tell (stat price, [])
    when (price > 100) (tell (mempty', [name ++ " is expensive"]))
    unless (price > 0) (tell (mempty', [name ++ " is free"])))
  return (length items)

main :: IO ()
main = do
  let (sorted, (Sum n, logs)) = runWriter (sortW [3, 1, 2])
  print sorted
  print n
  mapM_ putStrLn logs
  let (k, (st, warns)) = runWriter (audit [("pen", 2), ("desk", 250), ("gift", 0), ("lamp", 40)])
  print k
  print st
  print warns
  print (execWriter (mapM_ (\x -> tell [x * x]) [1 .. 5 :: Int]))
  print (execWriter (tell (Sum 2) >> tell (Sum 3) >> return 'x'))
  print (fst (runWriter (fmap (* 2) (return 21 :: Writer [Int] Int))))
  print (mappend' (Sum 1, "a") (Sum 2, "b"), (mempty' :: (Sum, [Bool])))
