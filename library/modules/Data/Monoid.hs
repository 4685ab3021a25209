module Data.Monoid
  ( -- defined here
    Sum(..), Product(..), Any(..), All(..), First(..), Last(..),
    -- from the Prelude
    Semigroup(..), Monoid(..), foldMap
  ) where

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
