module Main where

-- A nested data type (polymorphic recursion) and instances that build on each other.

data Nested a = Flat a | Nest (Nested [a])

depthN :: Nested a -> Int
depthN (Flat _) = 0
depthN (Nest n) = 1 + depthN n

showN :: Show a => Nested a -> String
showN (Flat a) = show a
showN (Nest n) = showN n

class Pretty a where
  pretty :: a -> String
  prettyList :: [a] -> String
  prettyList xs = "[" ++ concatMap pretty xs ++ "]"

instance Pretty Int where
  pretty n = "#" ++ show n

instance Pretty Bool where
  pretty True = "yes"
  pretty False = "no"
  prettyList xs = map (\b -> if b then 'Y' else 'N') xs

instance Pretty a => Pretty [a] where
  pretty = prettyList

instance (Pretty a, Pretty b) => Pretty (a, b) where
  pretty (a, b) = "<" ++ pretty a ++ "|" ++ pretty b ++ ">"

instance Pretty a => Pretty (Maybe a) where
  pretty Nothing = "-"
  pretty (Just x) = pretty x

class Monoidish a where
  zero :: a
  plus :: a -> a -> a

instance Monoidish Int where
  zero = 0
  plus = (+)

instance Monoidish [b] where
  zero = []
  plus = (++)

msum' :: Monoidish a => [a] -> a
msum' = foldr plus zero

class Shape s where
  area :: s -> Int
  name :: s -> String
  summary :: s -> String
  summary s = name s ++ "=" ++ show (area s)

data Sq = Sq Int
instance Shape Sq where
  area (Sq n) = n * n
  name _ = "sq"



twice :: (a -> a) -> a -> a
twice f = f . f

pairUp :: [a] -> [(a, a)]
pairUp (x : y : rest) = (x, y) : pairUp rest
pairUp _ = []

main :: IO ()
main = do
  let n = Nest (Nest (Flat [[1, 2], [3 :: Int]]))
  print (depthN n, showN n)
  putStrLn (pretty [(1 :: Int, True), (2, False)])
  putStrLn (pretty [True, False, True])
  putStrLn (pretty (Just [Just (3 :: Int), Nothing]))
  print (msum' [1, 2, 3 :: Int], msum' ["ab", "cd"])
  putStrLn (summary (Sq 4))
  print (twice (twice (* 2)) 1, twice tail "abcde", pairUp "abcdefg")
  let polyPair :: (forall_ -> forall_) -> Int
      polyPair _ = 3
  print (polyPair id)
