module Main where

-- Instances that build on each other (lists, pairs, Maybe over a class with
-- an overridden default), a class of monoid-like values, higher-order helpers.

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

twice :: (a -> a) -> a -> a
twice f = f . f

pairUp :: [a] -> [(a, a)]
pairUp (x : y : rest) = (x, y) : pairUp rest
pairUp _ = []

main :: IO ()
main = do
  putStrLn (pretty [(1 :: Int, True), (2, False)])
  putStrLn (pretty [True, False, True])
  putStrLn (pretty (Just [Just (3 :: Int), Nothing]))
  print (msum' [1, 2, 3 :: Int], msum' ["ab", "cd"])
  print (twice (twice (* 2)) 1, twice tail "abcde", pairUp "abcdefg")
