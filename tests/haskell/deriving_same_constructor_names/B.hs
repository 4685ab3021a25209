module B where

data U = K | L | M deriving (Show, Read, Enum, Bounded, Eq, Ord)

infixr 5 :+
data F = Nil | Char :+ F deriving (Show, Read, Eq)
