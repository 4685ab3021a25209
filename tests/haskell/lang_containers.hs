-- Parameterised containers whose fields hold the parameter inside lists,
-- Maybe and pairs: derived and hand-written instances over them, methods
-- that match several arguments, and local helpers whose class constraints
-- are on lists and tuples of the enclosing function's variables.
module Main where

import Data.List (sort)

data Bag a = Bag Int [a] deriving (Show, Eq, Ord)

data Labelled a = Labelled String (Maybe a) [(String, a)]
  deriving (Show, Eq)

data Matrix a = Matrix [[a]] deriving Eq

instance Show a => Show (Matrix a) where
  show (Matrix rows) = unlines (map (unwords . map show) rows)

class Container f where
  empty :: f a
  insert :: Ord a => a -> f a -> f a
  toList :: f a -> [a]
  describe :: Show a => String -> f a -> String
  describe label c = label ++ ": " ++ show (toList c)

instance Container Bag where
  empty = Bag 0 []
  insert x (Bag n xs) = Bag (n + 1) (x : xs)
  toList (Bag _ xs) = reverse xs

class Pretty a where
  pretty :: Int -> a -> String

instance Show a => Pretty (Bag a) where
  pretty width (Bag n xs) = pad (show n ++ " items") ++ " " ++ show xs
    where pad s = take width (s ++ repeat '.')

instance Show a => Pretty (Labelled a) where
  pretty _ (Labelled name Nothing pairs) = name ++ " (no default) " ++ show pairs
  pretty indent (Labelled name (Just d) pairs) =
    replicate indent ' ' ++ name ++ " default " ++ show d ++ concatMap line pairs
    where line (k, v) = "; " ++ k ++ "=" ++ show v

transpose' :: Matrix a -> Matrix a
transpose' (Matrix []) = Matrix []
transpose' (Matrix ([]:_)) = Matrix []
transpose' (Matrix rows) = Matrix (map head rows : rest)
  where Matrix rest = transpose' (Matrix (map tail rows))

-- Local helpers constrained on structures of the outer variables.
summarise :: (Show a, Ord a) => Int -> Bag a -> String
summarise k (Bag _ xs) = report (take k (sort xs)) ++ " / " ++ withCount (Just xs)
  where report ys = show ys
        withCount (Just zs) = show (zs, k)
        withCount Nothing = "none"

pairUp :: Show b => b -> [String]
pairUp y = let tag x = show (x, [y]) in [tag 'c', tag True, tag (Just y)]

main :: IO ()
main = do
  let b = insert 3 (insert 1 (insert 2 empty)) :: Bag Int
  print b
  print (b == Bag 3 [3, 1, 2], compare b (Bag 3 [3, 1, 1]), Bag 1 "a" < Bag 1 "b")
  putStrLn (describe "bag" b)
  putStrLn (pretty 12 b)
  putStrLn (pretty 4 (Bag 2 [Just 'x', Nothing]))
  let l = Labelled "width" (Just (-4)) [("min", 1), ("max", -9)] :: Labelled Int
  print l
  print (l == l, Labelled "x" Nothing [] == (Labelled "x" (Just 'c') [] :: Labelled Char))
  putStrLn (pretty 2 l)
  putStrLn (pretty 0 (Labelled "flags" Nothing [("on", True)]))
  let m = Matrix [[1, 2, 3], [4, 5, 6]] :: Matrix Int
  putStr (show m)
  putStr (show (transpose' m))
  print (transpose' (transpose' m) == m)
  putStrLn (summarise 2 (Bag 4 "dbca"))
  mapM_ putStrLn (pairUp (-1 :: Int))
