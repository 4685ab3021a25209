-- Applicative functors and the Alternative class: the Prelude's Functor and
-- Applicative, their lifting functions, and the choice between two
-- computations with its repetitions.
module Control.Applicative
  ( -- from the Prelude
    Functor(..), Applicative(..), (<$>), (<$), liftA2,
    -- defined here
    Alternative(..), (<**>), liftA, liftA3, optional
  ) where

infixl 3 <|>
infixl 4 <**>

-- A monoid on applicative functors. some and many repeat a computation for
-- as long as it succeeds, one or more times and zero or more.
class Applicative f => Alternative f where
  empty :: f a
  (<|>) :: f a -> f a -> f a
  some :: f a -> f [a]
  many :: f a -> f [a]
  some v = (:) <$> v <*> many v
  many v = some v <|> pure []

instance Alternative Maybe where
  empty = Nothing
  Nothing <|> r = r
  l <|> _ = l

instance Alternative [] where
  empty = []
  (<|>) = (++)

-- The arguments' effects in the order written, the function second.
(<**>) :: Applicative f => f a -> f (a -> b) -> f b
a <**> f = liftA2 (\x g -> g x) a f

liftA :: Applicative f => (a -> b) -> f a -> f b
liftA f a = pure f <*> a

liftA3 :: Applicative f => (a -> b -> c -> d) -> f a -> f b -> f c -> f d
liftA3 f a b c = fmap f a <*> b <*> c

-- Just the result when the computation succeeds, Nothing when it fails.
optional :: Alternative f => f a -> f (Maybe a)
optional v = Just <$> v <|> pure Nothing
