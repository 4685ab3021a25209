-- A class of its own, with a default, and instances for Prelude types.
module Text.Pretty (Pretty(..), render, (<+>)) where

infixr 6 <+>

class Pretty a where
  pretty :: a -> String
  prettyAll :: [a] -> String
  prettyAll xs = "[" ++ concatMap (\x -> pretty x ++ ";") xs ++ "]"

instance Pretty Int where
  pretty n = '#' : show n

instance Pretty a => Pretty [a] where
  pretty = prettyAll

(<+>) :: String -> String -> String
a <+> b = a ++ " " ++ b

render :: Pretty a => a -> String
render x = "<" ++ pretty x ++ ">"
