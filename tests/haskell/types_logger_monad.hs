-- A class of monads with logging whose method has a constraint of its own,
-- instances for a program's writer monad and for IO, and functions over
-- Integral with numeric literal patterns, run at Int and Integer.
module Main where

newtype Writer a = Writer { runWriter :: (a, [String]) }

instance Functor Writer where
  fmap f (Writer (a, w)) = Writer (f a, w)

instance Applicative Writer where
  pure a = Writer (a, [])
  Writer (f, w1) <*> Writer (a, w2) = Writer (f a, w1 ++ w2)

instance Monad Writer where
  return = pure
  Writer (a, w) >>= k = let Writer (b, w') = k a in Writer (b, w ++ w')

class Monad m => MonadLogger m where
  logMsg :: Show a => String -> a -> m ()

instance MonadLogger Writer where
  logMsg tag x = Writer ((), [tag ++ "=" ++ show x])

instance MonadLogger IO where
  logMsg tag x = putStrLn ("[io] " ++ tag ++ "=" ++ show x)

factorial :: (Integral a, MonadLogger m, Show a) => a -> m a
factorial 0 = do
  logMsg "base" (0 :: Int)
  return 1
factorial n = do
  r <- factorial (n - 1)
  logMsg "step" (n, r)
  return (n * r)

collatz :: Integral a => a -> [a]
collatz 1 = [1]
collatz n
  | even n = n : collatz (n `div` 2)
  | otherwise = n : collatz (3 * n + 1)

digits :: Integral a => a -> [a]
digits 0 = [0]
digits n = reverse (go n)
  where go 0 = []
        go k = k `mod` 10 : go (k `div` 10)

main :: IO ()
main = do
  let (v, logs) = runWriter (factorial (4 :: Integer))
  print v
  mapM_ putStrLn logs
  r <- factorial (3 :: Int)
  print r
  print (collatz (6 :: Int), length (collatz (27 :: Integer)))
  print (digits (90210 :: Int), digits (0 :: Integer), sum (digits (2 ^ 20 :: Int)))
