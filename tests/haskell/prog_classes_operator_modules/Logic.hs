-- Another data type whose constructor operator is also :+:, second of two.
module Logic (Formula(..), holds, both) where

data Formula = Atom Bool | Formula :+: Formula deriving Show

holds :: Formula -> Bool
holds (Atom b) = b
holds (a :+: b) = holds a || holds b

both :: Bool -> Bool -> Formula
both a b = Atom a :+: Atom b
