-- Defaults that lean on superclasses: a Pretty class over Show whose
-- default is show, a Keyed class over Eq and Pretty, instances with empty
-- bodies, and instances whose contexts give the superclass dictionaries
-- (Show a gives Pretty (Tree a) its Show (Tree a)).
module Main where

data Tree a = Leaf | Node (Tree a) a (Tree a) deriving (Show, Eq)

class Show a => Pretty a where
  pretty :: a -> String
  pretty = show
  prettyAll :: [a] -> String
  prettyAll = unwords . map pretty

class (Eq a, Pretty a) => Keyed a where
  key :: a -> String
  key x = "<" ++ pretty x ++ ">"
  sameKey :: a -> a -> Bool
  sameKey x y = x == y || key x == key y

instance Pretty Int
instance Pretty Bool where
  pretty True = "yes"
  pretty False = "no"
instance Show a => Pretty (Tree a)
instance (Show a, Eq a) => Keyed (Tree a)
instance Keyed Int where
  key n = "#" ++ show n
instance Pretty a => Pretty [a] where
  pretty xs = "[" ++ prettyAll xs ++ "]"
instance (Pretty a, Pretty b) => Pretty (a, b) where
  pretty (a, b) = pretty a ++ " & " ++ pretty b

describe :: Keyed a => [a] -> [String]
describe xs = [ key x ++ (if any (sameKey x) (filter (/= x) xs) then "*" else "") | x <- xs ]

main :: IO ()
main = do
  let t = Node Leaf (3 :: Int) Leaf
  putStrLn (pretty t)
  putStrLn (key t)
  print (sameKey t t, sameKey t Leaf)
  print (describe [1, 2, 1 :: Int], describe [t, Leaf])
  putStrLn (pretty [True, False])
  putStrLn (pretty [(1 :: Int, True)])
  putStrLn (prettyAll [[1, 2], [3 :: Int]])
