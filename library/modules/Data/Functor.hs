module Data.Functor
  ( -- defined here
    (<&>), ($>), void,
    -- from the Prelude
    Functor(..), (<$>), (<$)
  ) where

infixl 1 <&>
infixl 4 $>

(<&>) :: Functor f => f a -> (a -> b) -> f b
m <&> f = fmap f m

($>) :: Functor f => f a -> b -> f b
m $> x = fmap (const x) m

void :: Functor f => f a -> f ()
void m = fmap (const ()) m
