module Control.Monad
  ( -- defined here
    MonadPlus(..), when, unless, forM, forM_, replicateM, replicateM_, foldM, foldM_,
    liftM, liftM2, ap, join, zipWithM, zipWithM_, filterM, forever, guard, msum,
    mapAndUnzipM, (>=>), (<=<), liftM3, mfilter, (<$!>),
    -- from the Prelude and Data.Functor
    Monad(..), Functor(..), mapM, mapM_, sequence, sequence_, (=<<), void
  ) where

import Data.Functor (void)

infixr 1 >=>, <=<
infixl 4 <$!>

class Monad m => MonadPlus m where
  mzero :: m a
  mplus :: m a -> m a -> m a

instance MonadPlus [] where
  mzero = []
  mplus xs ys = xs ++ ys

instance MonadPlus Maybe where
  mzero = Nothing
  mplus Nothing ys = ys
  mplus xs _ = xs

when :: Monad m => Bool -> m () -> m ()
when p act = if p then act else return ()

unless :: Monad m => Bool -> m () -> m ()
unless p act = if p then return () else act

forM :: Monad m => [a] -> (a -> m b) -> m [b]
forM xs f = mapM f xs

forM_ :: Monad m => [a] -> (a -> m b) -> m ()
forM_ xs f = mapM_ f xs

replicateM :: Monad m => Int -> m a -> m [a]
replicateM n act = sequence (replicate n act)

replicateM_ :: Monad m => Int -> m a -> m ()
replicateM_ n act = sequence_ (replicate n act)

foldM :: Monad m => (a -> b -> m a) -> a -> [b] -> m a
foldM f z [] = return z
foldM f z (x : xs) = f z x >>= (\z' -> foldM f z' xs)

foldM_ :: Monad m => (a -> b -> m a) -> a -> [b] -> m ()
foldM_ f z xs = foldM f z xs >> return ()

liftM :: Monad m => (a -> r) -> m a -> m r
liftM f m = m >>= (\x -> return (f x))

liftM2 :: Monad m => (a -> b -> r) -> m a -> m b -> m r
liftM2 f m1 m2 = m1 >>= (\x -> m2 >>= (\y -> return (f x y)))

ap :: Monad m => m (a -> b) -> m a -> m b
ap mf mx = mf >>= (\f -> mx >>= (\x -> return (f x)))

join :: Monad m => m (m a) -> m a
join mm = mm >>= id

zipWithM :: Monad m => (a -> b -> m c) -> [a] -> [b] -> m [c]
zipWithM f xs ys = sequence (zipWith f xs ys)

zipWithM_ :: Monad m => (a -> b -> m c) -> [a] -> [b] -> m ()
zipWithM_ f xs ys = sequence_ (zipWith f xs ys)

filterM :: Monad m => (a -> m Bool) -> [a] -> m [a]
filterM p [] = return []
filterM p (x : xs) = p x >>= (\keep -> filterM p xs >>= (\ys -> return (if keep then x : ys else ys)))

forever :: Monad m => m a -> m b
forever act = act >> forever act


guard :: MonadPlus m => Bool -> m ()
guard p = if p then return () else mzero

msum :: MonadPlus m => [m a] -> m a
msum ms = foldr mplus mzero ms

mapAndUnzipM :: Monad m => (a -> m (b, c)) -> [a] -> m ([b], [c])
mapAndUnzipM f xs = mapM f xs >>= (\ps -> return (unzip ps))

(>=>) :: Monad m => (a -> m b) -> (b -> m c) -> a -> m c
(f >=> g) x = f x >>= g

(<=<) :: Monad m => (b -> m c) -> (a -> m b) -> a -> m c
(g <=< f) x = f x >>= g

liftM3 :: Monad m => (a -> b -> c -> r) -> m a -> m b -> m c -> m r
liftM3 f m1 m2 m3 = m1 >>= (\x -> m2 >>= (\y -> m3 >>= (\z -> return (f x y z))))

mfilter :: MonadPlus m => (a -> Bool) -> m a -> m a
mfilter p m = m >>= (\x -> if p x then return x else mzero)

-- fmap for a monad, with the result forced before it is returned.
(<$!>) :: Monad m => (a -> b) -> m a -> m b
f <$!> m = m >>= (\x -> let y = f x in y `seq` return y)
