module Main where

-- A hand-written state monad labelling a search tree; deriving, Either as a monad, list functions.

import Data.List (intercalate, nub, sort, group, partition, transpose, isPrefixOf, isSuffixOf, isInfixOf)
import Data.Maybe (fromMaybe, mapMaybe, catMaybes)
import Control.Monad (forM_, when, unless, foldM, replicateM)

newtype State s a = State { runState :: s -> (a, s) }

instance Functor (State s) where
  fmap f (State g) = State $ \s -> let (a, s') = g s in (f a, s')

instance Applicative (State s) where
  pure a = State $ \s -> (a, s)
  State f <*> State g = State $ \s -> let (h, s1) = f s; (a, s2) = g s1 in (h a, s2)

instance Monad (State s) where
  return = pure
  State g >>= k = State $ \s -> let (a, s') = g s in runState (k a) s'

get :: State s s
get = State $ \s -> (s, s)

put :: s -> State s ()
put s = State $ \_ -> ((), s)

modify :: (s -> s) -> State s ()
modify f = get >>= put . f

evalState :: State s a -> s -> a
evalState m s = fst (runState m s)

fresh :: State Int Int
fresh = do
  n <- get
  put (n + 1)
  return n

data Tree a = Leaf | Node (Tree a) a (Tree a)

instance Show a => Show (Tree a) where
  showsPrec _ Leaf = showString "Leaf"
  showsPrec d (Node l x r) = showParen (d > 10) $
    showString "Node " . showsPrec 11 l . showChar ' ' . showsPrec 11 x . showChar ' ' . showsPrec 11 r

instance Functor Tree where
  fmap _ Leaf = Leaf
  fmap f (Node l x r) = Node (fmap f l) (f x) (fmap f r)

insert :: Ord a => a -> Tree a -> Tree a
insert x Leaf = Node Leaf x Leaf
insert x t@(Node l y r)
  | x < y = Node (insert x l) y r
  | x > y = Node l y (insert x r)
  | otherwise = t

toList :: Tree a -> [a]
toList Leaf = []
toList (Node l x r) = toList l ++ [x] ++ toList r

label :: Tree a -> State Int (Tree (Int, a))
label Leaf = return Leaf
label (Node l x r) = do
  l' <- label l
  n <- fresh
  r' <- label r
  return (Node l' (n, x) r')

data Color = Red | Green | Blue deriving (Show, Read, Eq, Ord, Enum, Bounded)

data P = P { px :: Int, py :: Int } deriving (Show, Read, Eq, Ord)

isEven', isOdd' :: Int -> Bool
isEven' 0 = True
isEven' n = isOdd' (n - 1)
isOdd' 0 = False
isOdd' n = isEven' (n - 1)

safeDiv :: Int -> Int -> Maybe Int
safeDiv _ 0 = Nothing
safeDiv a b = Just (a `div` b)

calc :: Either String Int
calc = do
  a <- Right 10
  b <- if a > 5 then Right (a * 2) else Left "small"
  when (b > 100) (Left "big")
  return (a + b)

main :: IO ()
main = do
  let t = foldr insert Leaf [5, 3, 8, 1, 4, 7, 9 :: Int]
  print t
  print (fmap (* 2) t)
  print (toList (evalState (label t) 100))
  print [minBound .. maxBound :: Color]
  print (read "Blue" :: Color, succ Red, fromEnum Blue, toEnum 1 :: Color)
  print (read " P { px = 3 , py = -4 } " :: P)
  print (P 1 2 < P 1 3, P { px = -1, py = 0 })
  print (isEven' 10, isOdd' 7)
  print (mapM (safeDiv 100) [1, 2, 5], mapM (safeDiv 100) [1, 0])
  print (sequence [Just 1, Just 2], catMaybes [Just 1, Nothing, Just 3])
  print calc
  print (intercalate ", " ["a", "b", "c"], nub [1, 1, 2, 3, 2], map (\g -> (head g, length g)) (group (sort "mississippi")))
  print (partition even [1 .. 10], transpose ["abc", "de", "f"])
  print ("ab" `isPrefixOf` "abc", "bc" `isSuffixOf` "abc", "xx" `isInfixOf` "axxb")
  forM_ [1 .. 3 :: Int] $ \i -> putStrLn (replicate i '*')
  r <- foldM (\acc x -> do { print acc; return (acc + x) }) 0 [1, 2, 3]
  print r
  print (replicateM 2 "ab")
  print (show "quote\"and\\slash\n", 'x', '\n', "\200")
  let pairs = [(x, y) | x <- [1 .. 3], let y = x * x, odd y]
  print pairs
  print (let f :: Show a => a -> String; f = show in (f 1, f True))
  print (zipWith3 (\a b c -> a + b * c) [1, 2] [3, 4] [5, 6], unzip [(1, 'a'), (2, 'b')])
  print (fromMaybe 0 (lookup "z" [("a", 1)]), mapMaybe (\x -> if x > 2 then Just (x * x) else Nothing) [1 .. 5])
  print (compare 1 2, compare "b" "a", max "x" "y", [LT ..])
  print (concatMap show [1, 2, 3], and [], or [True, False], all even [2, 4], any odd [2, 4])
  print (scanl (+) 0 [1, 2, 3], scanr (+) 0 [1, 2, 3], scanl1 max [3, 1, 4], scanr1 (+) [1, 2, 3])
  print (words "one two\tthree\nfour", reverse [1, 2, 3], last [1, 2, 3], init "abc", null [])
