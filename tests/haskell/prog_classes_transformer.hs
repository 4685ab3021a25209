module Main where

import Data.Char (toUpper)

-- a monad transformer of our own
newtype StateT s m a = StateT { runStateT :: s -> m (a, s) }

instance Monad m => Functor (StateT s m) where
  fmap f m = StateT (\s -> runStateT m s >>= \(a, s') -> return (f a, s'))

instance Monad m => Monad (StateT s m) where
  return a = StateT (\s -> return (a, s))
  m >>= k = StateT (\s -> do
    (a, s') <- runStateT m s
    runStateT (k a) s')

class Trans t where
  liftT :: Monad m => m a -> t m a

instance Trans (StateT s) where
  liftT m = StateT (\s -> m >>= \a -> return (a, s))

getT :: Monad m => StateT s m s
getT = StateT (\s -> return (s, s))

putT :: Monad m => s -> StateT s m ()
putT s = StateT (\_ -> return ((), s))

newtype Identity a = Identity { runIdentity :: a }
instance Functor Identity where fmap f (Identity a) = Identity (f a)
instance Monad Identity where
  return = Identity
  Identity a >>= k = k a

-- an interpreter for a tiny language with output in IO
data Stmt = Set String Int | AddTo String String | Print String | Loop Int [Stmt]

type Env = [(String, Int)]

exec :: Stmt -> StateT Env IO ()
exec (Set v n) = modifyT (\env -> (v, n) : filter ((/= v) . fst) env)
exec (AddTo v w) = do
  env <- getT
  let get x = maybe 0 id (lookup x env)
  exec (Set v (get v + get w))
exec (Print v) = do
  env <- getT
  liftT (putStrLn (v ++ " = " ++ maybe "undefined" show (lookup v env)))
exec (Loop 0 _) = return ()
exec (Loop n body) = mapM_ exec body >> exec (Loop (n - 1) body)

modifyT :: Monad m => (s -> s) -> StateT s m ()
modifyT f = getT >>= putT . f

-- the same counter in Maybe and in Identity and in lists
countdown :: Monad m => (Int -> m ()) -> StateT Int m [Int]
countdown check = do
  n <- getT
  liftT (check n)
  if n <= 0 then return [] else do
    putT (n - 1)
    rest <- countdown check
    return (n : rest)

-- class hierarchy diamond
class Base a where
  base :: a -> String
class Base a => Left' a where
  left :: a -> String
  left x = "L(" ++ base x ++ ")"
class Base a => Right' a where
  right :: a -> String
  right x = "R(" ++ base x ++ ")"
class (Left' a, Right' a) => Both a where
  both :: a -> String
  both x = left x ++ right x ++ base x

data Thing = Thing
instance Base Thing where base _ = "thing"
instance Left' Thing
instance Right' Thing where right _ = "right!"
instance Both Thing

onlyBase :: Both a => a -> String
onlyBase x = map toUpper (base x)

-- constrained let-polymorphism without signatures
shout :: (String, String, String)
shout = let sh x = show x ++ "!"
            twice f = f . f
        in (sh (1 :: Int), sh True, twice (map toUpper) (sh 'c'))

-- superclass use through a subclass constraint
sameOrLess :: Ord a => a -> a -> Bool
sameOrLess x y = x == y || x < y

classify :: (Show a, Integral a) => a -> String
classify n = show n ++ (if even n then " even" else " odd") ++ ", half " ++ show (n `div` 2)

class Shape f where
  sizeOf :: f Int -> Int

instance Shape Maybe where
  sizeOf = maybe 0 id
instance Shape [] where
  sizeOf = sum

main :: IO ()
main = do
  ((), env) <- runStateT (mapM_ exec [Set "x" 1, Set "y" 0, Loop 4 [AddTo "y" "x", AddTo "x" "x"], Print "x", Print "y", Print "z"]) []
  print (reverse env)
  print (runIdentity (runStateT (countdown (const (return ()))) 3))
  print (runStateT (countdown (\n -> if n > 1 then Just () else Nothing)) 3)
  print (runStateT (countdown (\n -> if n == 2 then [(), ()] else [()])) 2)
  r <- runStateT (countdown (\n -> putStrLn ("at " ++ show n))) 2
  print r
  putStrLn (both Thing)
  putStrLn (onlyBase Thing)
  print shout
  print (sameOrLess 1 (2 :: Int), sameOrLess 'b' 'a', sameOrLess "x" "x")
  putStrLn (classify (7 :: Int))
  putStrLn (classify (10 :: Integer))
  print (sizeOf (Just 4), sizeOf [1, 2, 3], sizeOf Nothing)
