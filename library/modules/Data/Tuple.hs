module Data.Tuple
  ( -- defined here
    swap,
    -- from the Prelude
    fst, snd, curry, uncurry
  ) where

swap :: (a, b) -> (b, a)
swap (x, y) = (y, x)
