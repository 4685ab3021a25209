-- Constructors of the same names as B's, in other places of their types.
module A where

data T = K | L deriving (Show, Read, Enum, Bounded, Eq, Ord)

infixr 5 :+
data E = Int :+ E | Nil deriving (Show, Read, Eq)
