module Data.Monoid
  ( -- defined here
    Sum(..), Product(..), Any(..), All(..), First(..), Last(..),
    Semigroup(..), Monoid(..), foldMap
  ) where

infixr 6 <>

-- Semigroup and Monoid as later libraries have them (the Haskell 98 Prelude
-- has neither, so a program may declare its own): (<>) joins, mempty is its
-- unit, and a monoid's mappend is (<>) unless it says otherwise.
class Semigroup a where
  (<>) :: a -> a -> a
  sconcat :: [a] -> a
  sconcat (x : xs) = foldr1 (<>) (x : xs)
  sconcat [] = error "Data.Monoid.sconcat: empty list"

class Semigroup a => Monoid a where
  mempty :: a
  mappend :: a -> a -> a
  mconcat :: [a] -> a
  mappend x y = x <> y
  mconcat xs = foldr mappend mempty xs

instance Semigroup [a] where
  xs <> ys = xs ++ ys

instance Monoid [a] where
  mempty = []
  mconcat xss = concat xss

-- The first difference decides: comparing f <> comparing g orders by f,
-- then by g.
instance Semigroup Ordering where
  LT <> _ = LT
  EQ <> y = y
  GT <> _ = GT

instance Monoid Ordering where
  mempty = EQ

instance Semigroup () where
  _ <> _ = ()

instance Monoid () where
  mempty = ()

-- Nothing is the unit; two Justs join their contents.
instance Semigroup a => Semigroup (Maybe a) where
  Nothing <> m = m
  (Just x) <> m = case m of
                    Nothing -> Just x
                    Just y -> Just (x <> y)

instance Semigroup a => Monoid (Maybe a) where
  mempty = Nothing

instance Semigroup b => Semigroup (a -> b) where
  f <> g = \x -> f x <> g x

instance Monoid b => Monoid (a -> b) where
  mempty = \_ -> mempty

instance (Semigroup a, Semigroup b) => Semigroup (a, b) where
  (a, b) <> (a', b') = (a <> a', b <> b')

instance (Monoid a, Monoid b) => Monoid (a, b) where
  mempty = (mempty, mempty)

instance Semigroup a => Semigroup (IO a) where
  m <> k = m >>= (\x -> k >>= (\y -> return (x <> y)))

instance Monoid a => Monoid (IO a) where
  mempty = return mempty

-- Over lists only, as the other folds here are.
foldMap :: Monoid m => (a -> m) -> [a] -> m
foldMap f xs = foldr (\x r -> f x <> r) mempty xs

-- Wrappers that choose how values are joined: mconcat (map Sum xs) adds,
-- mconcat (map First ms) keeps the first Just.

newtype Sum a = Sum { getSum :: a } deriving (Eq, Ord, Show)

instance Num a => Semigroup (Sum a) where
  Sum x <> Sum y = Sum (x + y)

instance Num a => Monoid (Sum a) where
  mempty = Sum 0

newtype Product a = Product { getProduct :: a } deriving (Eq, Ord, Show)

instance Num a => Semigroup (Product a) where
  Product x <> Product y = Product (x * y)

instance Num a => Monoid (Product a) where
  mempty = Product 1

newtype Any = Any { getAny :: Bool } deriving (Eq, Ord, Show)

instance Semigroup Any where
  Any x <> Any y = Any (x || y)

instance Monoid Any where
  mempty = Any False

newtype All = All { getAll :: Bool } deriving (Eq, Ord, Show)

instance Semigroup All where
  All x <> All y = All (x && y)

instance Monoid All where
  mempty = All True

newtype First a = First { getFirst :: Maybe a } deriving (Eq, Ord)

-- Shown as a derived instance shows it.  The Maybe is shown by a
-- function of its own: an instance method that builds the instance for
-- Maybe a from the one for a is not compiled yet.
instance Show a => Show (First a) where
  showsPrec d (First m) = showsWrapped d "First {getFirst = " m

instance Semigroup (First a) where
  First Nothing <> y = y
  x <> _ = x

instance Monoid (First a) where
  mempty = First Nothing

newtype Last a = Last { getLast :: Maybe a } deriving (Eq, Ord)

instance Show a => Show (Last a) where
  showsPrec d (Last m) = showsWrapped d "Last {getLast = " m

instance Semigroup (Last a) where
  x <> Last Nothing = x
  _ <> y = y

instance Monoid (Last a) where
  mempty = Last Nothing

showsWrapped :: Show a => Int -> String -> Maybe a -> ShowS
showsWrapped d label m = showParen (d >= 11) (showString label . showsPrec 0 m . showChar '}')
