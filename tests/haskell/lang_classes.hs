-- Classes as ordinary programs use them: a constructor class with a
-- method that carries its own constraint, a class of constants with
-- instances over lists, pairs and Maybe, a hand-written Show through
-- showsPrec, Num for a user type so that literals become its values,
-- polymorphic recursion under a signature, records whose constructors
-- share a field, and negative literal patterns with guards and where.
module Main where

class Container f where
  cmap :: (a -> b) -> f a -> f b
  describeWith :: Show b => (a -> b) -> f a -> String

data Tree a = Leaf | Node (Tree a) a (Tree a)

instance Container Tree where
  cmap _ Leaf = Leaf
  cmap f (Node l x r) = Node (cmap f l) (f x) (cmap f r)
  describeWith f t = concatMap (\x -> show (f x) ++ ";") (flatten t)

flatten :: Tree a -> [a]
flatten Leaf = []
flatten (Node l x r) = flatten l ++ [x] ++ flatten r

instance Show a => Show (Tree a) where
  showsPrec _ Leaf = showString "."
  showsPrec d (Node l x r) = showParen (d > 10) $
    showString "N " . showsPrec 11 l . showChar ' ' . showsPrec 11 x . showChar ' ' . showsPrec 11 r

instance Functor Tree where
  fmap = cmap

class Default a where
  def :: a

instance Default Int where def = 0
instance Default Bool where def = False
instance Default a => Default [a] where def = [def, def]
instance (Default a, Default b) => Default (a, b) where def = (def, def)
instance Default a => Default (Maybe a) where def = Just def

data Nested a = Flat a | Nest (Nested [a])

depth :: Nested a -> Int
depth (Flat _) = 0
depth (Nest n) = 1 + depth n

countN :: Show a => Nested a -> String
countN (Flat a) = show a
countN (Nest n) = countN n

newtype V2 = V2 (Int, Int) deriving (Eq, Show)

instance Num V2 where
  V2 (a, b) + V2 (c, d) = V2 (a + c, b + d)
  V2 (a, b) * V2 (c, d) = V2 (a * c, b * d)
  negate (V2 (a, b)) = V2 (negate a, negate b)
  abs (V2 (a, b)) = V2 (abs a, abs b)
  signum (V2 (a, b)) = V2 (signum a, signum b)
  fromInteger n = V2 (fromInteger n, fromInteger n)

data Shape = Circle { name :: String, radius :: Int }
           | Rect { name :: String, w, h :: Int }
  deriving (Show, Eq)

sign :: Int -> String
sign (-1) = "minus one"
sign 0 = "zero"
sign n = case compare n 0 of
  LT -> "negative"
  _ | n > 100 -> "large"
    | otherwise -> small
    where small = "small " ++ show n

main :: IO ()
main = do
  let t = Node (Node Leaf 1 Leaf) 2 (Node Leaf (-3) Leaf) :: Tree Int
  print t
  print (fmap (* 2) t, Just t)
  putStrLn (describeWith negate t)
  print (def :: [(Int, Maybe Bool)])
  print (depth (Nest (Nest (Flat [[1 :: Int]]))), countN (Nest (Nest (Flat [[1 :: Int, 2]]))))
  print (V2 (1, 2) + 10, V2 (3, 4) * 2 - 1, negate (V2 (1, -1)))
  let shapes = [Circle "c" 3, Rect { name = "r", w = 2, h = 5 }]
  print shapes
  print (map name shapes, (head shapes) { name = "renamed" }, (shapes !! 1) { h = -1 })
  print (map sign [-1, 0, -7, 500, 7])
  let pair x = (x, x)
      fact n = if n <= 1 then 1 else n * fact (n - 1)
      evens = filter even
      a |+| b = a * 10 + b
  print (pair 'c', pair True, fact 10, evens [1 .. 10], 1 |+| 2 |+| 3)
  print (2 ^ 20, 7 `divMod` 2, (-7) `divMod` 2, (-7) `quotRem` 2, gcd 12 18, lcm 4 6)
  print ((,) 1 'a', (,,) True () "s", fst (1, 2), uncurry (+) (3, 4), curry fst 'x' 'y')
  print (reads "42 rest" :: [(Int, String)], read " ( 3 , -4 ) " :: (Int, Int), read "[Just 1,Nothing]" :: [Maybe Int])
  print (words "a\tb\nc", show 'x', show '\'', show "\"", minimum [(2, 'b'), (2, 'a')], maximum "hello")
  mapM_ print [1, 2 :: Int]
  sequence_ [putStr "a", putStr "b", putStrLn "c"]
  print $ let (q, r) = 17 `divMod` 5; s = q + r in s * 2
  print (seq (1 :: Int) "seq", id $! 5, until (> 100) (* 2) 1, foldr1 (-) [10, 3, 2])
