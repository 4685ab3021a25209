module Data.Function
  ( -- defined here
    on, (&), fix,
    -- from the Prelude
    id, const, (.), flip, ($)
  ) where

infixl 0 `on`
infixl 1 &

-- Applies a binary function after f on both arguments:
-- sortBy (compare `on` snd), groupBy ((==) `on` fst).
on :: (b -> b -> c) -> (a -> b) -> a -> a -> c
on op f x y = op (f x) (f y)

(&) :: a -> (a -> b) -> b
x & f = f x

-- The least fixed point: fix f is f (f (f ...)), shared.
fix :: (a -> a) -> a
fix f = let x = f x in x
