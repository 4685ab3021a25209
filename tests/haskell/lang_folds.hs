-- Classes over type constructors: a Foldable-like class whose method
-- carries a constraint of its own on a user Monoid-like class, defaults
-- written through it, instances for a tree, a rose tree and lists, a
-- two-parameter constructor class, and a Reader monad with local.
module Main where

class Monoid' m where
  mempty' :: m
  mappend' :: m -> m -> m

instance Monoid' [a] where
  mempty' = []
  mappend' = (++)

newtype Sum' = Sum' Int deriving Show
instance Monoid' Sum' where
  mempty' = Sum' 0
  mappend' (Sum' a) (Sum' b) = Sum' (a + b)

newtype MaxOf a = MaxOf (Maybe a) deriving Show
instance Ord a => Monoid' (MaxOf a) where
  mempty' = MaxOf Nothing
  mappend' (MaxOf Nothing) y = y
  mappend' x (MaxOf Nothing) = x
  mappend' (MaxOf (Just a)) (MaxOf (Just b)) = MaxOf (Just (max a b))

class Foldable' t where
  foldMap' :: Monoid' m => (a -> m) -> t a -> m
  toList' :: t a -> [a]
  toList' = foldMap' (\x -> [x])
  size' :: t a -> Int
  size' t = case foldMap' (const (Sum' 1)) t of Sum' n -> n

data Tree a = Leaf | Node (Tree a) a (Tree a)
data Rose a = Rose a [Rose a]

instance Foldable' Tree where
  foldMap' _ Leaf = mempty'
  foldMap' f (Node l x r) = foldMap' f l `mappend'` (f x `mappend'` foldMap' f r)

instance Foldable' Rose where
  foldMap' f (Rose x kids) = foldr mappend' (f x) (map (foldMap' f) kids)

instance Foldable' [] where
  foldMap' f = foldr (mappend' . f) mempty'

class Bifunctor p where
  bimap :: (a -> b) -> (c -> d) -> p a c -> p b d
  first' :: (a -> b) -> p a c -> p b c
  first' f = bimap f id

instance Bifunctor Either where
  bimap f _ (Left a) = Left (f a)
  bimap _ g (Right c) = Right (g c)

data Both a b = Both a b deriving Show
instance Bifunctor Both where
  bimap f g (Both a b) = Both (f a) (g b)

newtype Reader r a = Reader { runReader :: r -> a }
instance Functor (Reader r) where
  fmap f (Reader g) = Reader (f . g)
instance Applicative (Reader r) where
  pure = Reader . const
  Reader f <*> Reader g = Reader (\r -> f r (g r))
instance Monad (Reader r) where
  return = pure
  Reader g >>= k = Reader (\r -> runReader (k (g r)) r)

ask :: Reader r r
ask = Reader id

local :: (r -> r) -> Reader r a -> Reader r a
local f (Reader g) = Reader (g . f)

data Config = Config { depth :: Int, prefix :: String }

render :: [String] -> Reader Config String
render [] = return ""
render (w:ws) = do
  cfg <- ask
  rest <- local (\c -> c { depth = depth c + 1 }) (render ws)
  return (replicate (depth cfg) ' ' ++ prefix cfg ++ w ++ "\n" ++ rest)

insertT :: Ord a => a -> Tree a -> Tree a
insertT x Leaf = Node Leaf x Leaf
insertT x t@(Node l y r) | x < y = Node (insertT x l) y r
                         | x > y = Node l y (insertT x r)
                         | otherwise = t

main :: IO ()
main = do
  let t = foldr insertT Leaf [5, 2, 8, 1, 9, 3 :: Int]
      r = Rose 'a' [Rose 'b' [Rose 'd' []], Rose 'c' []]
  print (toList' t, size' t, foldMap' (\x -> Sum' x) t, foldMap' (MaxOf . Just) t)
  print (toList' r, size' r, foldMap' (\c -> [c, c]) r)
  print (toList' [Just 1, Nothing], size' "hello", foldMap' show [1, 2, 3 :: Int])
  print (bimap length show (Left "abc" :: Either String Int), first' (+ 1) (Right 'x' :: Either Int Char), bimap not negate (Both True 3))
  putStr (runReader (render ["one", "two", "three"]) (Config 0 "- "))
  print (runReader (fmap (* 2) ask >>= \x -> return (x + 1)) 20)
