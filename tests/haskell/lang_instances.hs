-- Classes over user types and over Maybe a and lists with contexts: a
-- superclass reached through a subclass constraint, defaults overridden in
-- some instances only, and constrained polymorphic functions that pass
-- their dictionaries on through local helpers.
module Main where

class Pretty a where
  pretty :: a -> String
  prettyList :: [a] -> String
  prettyList xs = "[" ++ commas (map pretty xs) ++ "]"

commas :: [String] -> String
commas [] = ""
commas [x] = x
commas (x:xs) = x ++ ", " ++ commas xs

class Pretty a => Sized a where
  size :: a -> Int
  describe :: a -> String
  describe x = pretty x ++ " (size " ++ show (size x) ++ ")"

data Colour = Red | Green | Blue deriving (Eq, Show)

data Shape = Circle Int | Rect Int Int

instance Pretty Colour where
  pretty Red = "red"
  pretty Green = "green"
  pretty Blue = "blue"

instance Pretty Shape where
  pretty (Circle r) = "circle " ++ show r
  pretty (Rect w h) = "rect " ++ show w ++ "x" ++ show h
  prettyList xs = unwords (map pretty xs)

instance Sized Shape where
  size (Circle r) = 3 * r * r
  size (Rect w h) = w * h

instance Pretty Int where
  pretty n | n < 0 = "minus " ++ show (negate n)
           | otherwise = show n

instance Pretty Char where
  pretty c = [c]
  prettyList s = "\"" ++ s ++ "\""

instance Pretty a => Pretty [a] where
  pretty = prettyList

instance Pretty a => Pretty (Maybe a) where
  pretty Nothing = "nothing"
  pretty (Just x) = "just " ++ pretty x

instance (Pretty a, Pretty b) => Pretty (a, b) where
  pretty (a, b) = "<" ++ pretty a ++ " & " ++ pretty b ++ ">"

instance Pretty a => Sized [a] where
  size = length

instance Sized a => Sized (Maybe a) where
  size Nothing = 0
  size (Just x) = 1 + size x
  describe Nothing = "empty"
  describe (Just x) = "holding " ++ describe x

-- A class with an operator method and a default written through the other.
class Container f where
  empty :: f a
  insert :: a -> f a -> f a
  toL :: f a -> [a]
  fromL :: [a] -> f a
  fromL = foldr insert empty

newtype Stack a = Stack [a]
newtype Queue a = Queue ([a], [a])

instance Container Stack where
  empty = Stack []
  insert x (Stack xs) = Stack (x:xs)
  toL (Stack xs) = xs

instance Container Queue where
  empty = Queue ([], [])
  insert x (Queue (f, b)) = Queue (f, x:b)
  toL (Queue (f, b)) = f ++ reverse b

-- Constrained polymorphism: the dictionary passes through a local helper.
largest :: Sized a => [a] -> Maybe a
largest [] = Nothing
largest (x:xs) = Just (go x xs)
  where go best [] = best
        go best (y:ys) | size y > size best = go y ys
                       | otherwise = go best ys

report :: (Sized a) => String -> [a] -> String
report label xs = label ++ ": " ++ total ++ "; largest " ++ pretty (largest xs)
  where total = show (sum (map size xs))

roundTrip :: Container f => f Int -> [Int] -> [Int]
roundTrip witness xs = toL (fromL xs `asTypeOf` witness)

main :: IO ()
main = do
  putStrLn (pretty [Red, Green, Blue])
  putStrLn (pretty [Circle 2, Rect 3 4])
  putStrLn (pretty "quoted")
  putStrLn (pretty [Just (-3), Nothing, Just (4 :: Int)])
  putStrLn (pretty (Just [Red], 'x'))
  putStrLn (describe (Rect 5 6))
  putStrLn (describe [Blue, Red])
  putStrLn (describe (Just (Just (Circle 1))))
  putStrLn (describe (Nothing :: Maybe Shape))
  putStrLn (report "shapes" [Circle 1, Rect 2 5, Circle 2])
  putStrLn (report "words" ["ab", "abcd", "abc"])
  print (roundTrip (Stack []) [1, 2, 3])
  print (roundTrip (Queue ([], [])) [1, 2, 3])
  print (toL (insert 'z' (fromL "xy" :: Queue Char)))
