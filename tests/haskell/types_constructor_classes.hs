-- Classes over type constructors: Functor for a composition and for a
-- partly applied data type, a catamorphism over a fixed point, a reader
-- monad, a method with a Num constraint on its result, and a diamond of
-- superclasses whose defaults reach each other.
module Main where

import Data.Ratio

newtype Compose f g a = Compose (f (g a))

instance (Functor f, Functor g) => Functor (Compose f g) where
  fmap h (Compose x) = Compose (fmap (fmap h) x)

getCompose :: Compose f g a -> f (g a)
getCompose (Compose x) = x

newtype Fix f = In (f (Fix f))

data ListF a r = NilF | ConsF a r

instance Functor (ListF a) where
  fmap _ NilF = NilF
  fmap f (ConsF a r) = ConsF a (f r)

cata :: Functor f => (f a -> a) -> Fix f -> a
cata alg (In x) = alg (fmap (cata alg) x)

fromList :: [a] -> Fix (ListF a)
fromList = foldr (\a r -> In (ConsF a r)) (In NilF)

sumAlg :: ListF Int Int -> Int
sumAlg NilF = 0
sumAlg (ConsF a r) = a + r

class Convert a where
  convert :: Num b => a -> b
  convertAll :: Num b => [a] -> [b]
  convertAll = map convert

instance Convert Bool where
  convert True = 1
  convert False = 0

instance Convert Char where
  convert c = fromIntegral (fromEnum c)

class A a where
  aName :: a -> String
class A a => B a where
  bName :: a -> String
  bName x = "B/" ++ aName x
class A a => C a where
  cName :: a -> String
  cName x = "C/" ++ aName x
class (B a, C a) => D a where
  dName :: a -> String
  dName x = bName x ++ "+" ++ cName x ++ "+" ++ aName x

data Z = Z
instance A Z where aName _ = "z"
instance B Z
instance C Z where cName _ = "cz"
instance D Z

describeD :: D a => a -> (String, String)
describeD x = (dName x, aName x)

data Pair a = Pair a a deriving Show
instance Functor Pair where
  fmap f (Pair a b) = Pair (f a) (f b)

twiceF :: (Functor f, Functor g) => (a -> b) -> f (g a) -> f (g b)
twiceF = fmap . fmap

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

depthTag :: String -> Reader Int String
depthTag s = do
  d <- ask
  inner <- if d < 2 then local (+ 1) (depthTag s) else return "."
  return (show d ++ s ++ inner)

main :: IO ()
main = do
  print (getCompose (fmap (+ 1) (Compose [Just 1, Nothing, Just 3])))
  print (cata sumAlg (fromList [1 .. 10]))
  print (cata (\l -> case l of { NilF -> 0; ConsF _ n -> n + 1 }) (fromList "hello") :: Int)
  print (convertAll [True, False, True] :: [Int], convert 'A' + (1 % 2 :: Rational))
  print (describeD Z)
  print (twiceF show (Pair [1, 2] [3]), twiceF negate (Just (Pair 1 2)))
  print (runReader (depthTag "x") 0)
  print (runReader (mapM (\k -> fmap (* k) ask) [1, 2, 3]) 10)
