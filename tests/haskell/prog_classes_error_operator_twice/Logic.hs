-- Another data type whose constructor operator is also :+:, second of two.
module Logic (Formula(..), holds) where

data Formula = Atom Bool | Bool :+: Bool deriving Show

holds :: Formula -> Bool
holds (Atom b) = b
holds (a :+: b) = a || b
