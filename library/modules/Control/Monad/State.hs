module Control.Monad.State
  ( -- defined here
    StateT(..), State, Identity(..), runState, evalState, execState, evalStateT, execStateT,
    state, get, put, modify, modify', gets, withState, mapState, lift, liftIO,
    -- and the rest of Control.Monad, as programs importing this expect
    module Control.Monad
  ) where

import Control.Monad

-- Computations that carry a state: State s for pure ones, StateT s IO for
-- ones with effects too.  get, put and the rest work in any StateT; there
-- is no class of state monads, so they are not offered for other monads.

newtype Identity a = Identity { runIdentity :: a }

instance Functor Identity where
  fmap f (Identity a) = Identity (f a)

instance Applicative Identity where
  pure a = Identity a
  Identity f <*> Identity a = Identity (f a)

instance Monad Identity where
  return a = Identity a
  Identity a >>= k = k a

newtype StateT s m a = StateT { runStateT :: s -> m (a, s) }

type State s = StateT s Identity

instance Monad m => Functor (StateT s m) where
  fmap f m = StateT (\s -> runStateT m s >>= (\p -> return (f (fst p), snd p)))

instance Monad m => Applicative (StateT s m) where
  pure a = StateT (\s -> return (a, s))
  mf <*> mx = StateT (\s -> runStateT mf s >>= (\p -> runStateT mx (snd p) >>= (\q -> return (fst p (fst q), snd q))))

instance Monad m => Monad (StateT s m) where
  return a = StateT (\s -> return (a, s))
  m >>= k = StateT (\s -> runStateT m s >>= (\p -> runStateT (k (fst p)) (snd p)))

runState :: State s a -> s -> (a, s)
runState m s = runIdentity (runStateT m s)

evalState :: State s a -> s -> a
evalState m s = fst (runState m s)

execState :: State s a -> s -> s
execState m s = snd (runState m s)

evalStateT :: Monad m => StateT s m a -> s -> m a
evalStateT m s = runStateT m s >>= (\p -> return (fst p))

execStateT :: Monad m => StateT s m a -> s -> m s
execStateT m s = runStateT m s >>= (\p -> return (snd p))

state :: Monad m => (s -> (a, s)) -> StateT s m a
state f = StateT (\s -> return (f s))

get :: Monad m => StateT s m s
get = StateT (\s -> return (s, s))

put :: Monad m => s -> StateT s m ()
put s = StateT (\_ -> return ((), s))

modify :: Monad m => (s -> s) -> StateT s m ()
modify f = StateT (\s -> return ((), f s))

-- modify with the new state forced before it is stored.
modify' :: Monad m => (s -> s) -> StateT s m ()
modify' f = StateT (\s -> let s' = f s in s' `seq` return ((), s'))

gets :: Monad m => (s -> a) -> StateT s m a
gets f = StateT (\s -> return (f s, s))

withState :: (s -> s) -> State s a -> State s a
withState f m = modify f >> m

mapState :: ((a, s) -> (b, s)) -> State s a -> State s b
mapState f m = StateT (\s -> Identity (f (runState m s)))

-- An action of the inner monad, run without touching the state.
lift :: Monad m => m a -> StateT s m a
lift m = StateT (\s -> m >>= (\a -> return (a, s)))

liftIO :: IO a -> StateT s IO a
liftIO m = lift m
