module Main where

import Control.Monad
import Data.Char (isDigit, isUpper)

data Tree a = Nil | Node (Tree a) a (Tree a)

instance Eq a => Eq (Tree a) where
  Nil == Nil = True
  Node l x r == Node l' x' r' = x == x' && l == l' && r == r'
  _ == _ = False

instance Ord a => Ord (Tree a) where
  compare Nil Nil = EQ
  compare Nil _ = LT
  compare _ Nil = GT
  compare (Node l x r) (Node l' x' r') = compare (x, l, r) (x', l', r')

instance Show a => Show (Tree a) where
  show Nil = "."
  show (Node l x r) = "(" ++ show l ++ " " ++ show x ++ " " ++ show r ++ ")"

data Wrapper = Wrapper (Tree Int) (Maybe (Tree Int)) deriving Show

newtype Name = Name String
instance Show Name where
  showsPrec _ (Name s) = showString s
  showList ns = showString (unwords [s | Name s <- ns])

data Bit = O | I
instance Show Bit where
  show O = "0"
  show I = "1"
  showList bs s = "0b" ++ concatMap show bs ++ s

instance Read Bit where
  readsPrec _ s = case dropWhile (== ' ') s of
    ('0' : r) -> [(O, r)]
    ('1' : r) -> [(I, r)]
    _ -> []

insertT :: Ord a => a -> Tree a -> Tree a
insertT x Nil = Node Nil x Nil
insertT x t@(Node l y r) = case compare x y of
  LT -> Node (insertT x l) y r
  GT -> Node l y (insertT x r)
  EQ -> t

fromListT :: Ord a => [a] -> Tree a
fromListT = foldr insertT Nil

-- Either as a monad for validation
data Err = Empty | BadChar Char | TooLong Int deriving (Show, Eq)

checkCode :: String -> Either Err String
checkCode s = do
  when (null s) (Left Empty)
  forM_ s (\c -> unless (isDigit c || isUpper c) (Left (BadChar c)))
  let n = length s
  unless (n <= 6) (Left (TooLong n))
  return (reverse s)

sumCodes :: [String] -> Either Err Int
sumCodes = foldM (\acc s -> fmap ((+ acc) . length) (checkCode s)) 0

-- Maybe as a monad
lookupChain :: [(String, String)] -> String -> Maybe String
lookupChain env k = do
  a <- lookup k env
  b <- lookup a env
  lookup b env

safeDivs :: Int -> [Int] -> Maybe Int
safeDivs = foldM (\acc d -> if d == 0 then Nothing else Just (acc `div` d))

firstJust :: [(Int, Maybe Int)] -> Maybe Int
firstJust xs = do
  (_, Just v) : _ <- Just (filter (\(k, _) -> k > 1) xs)
  return v

-- a reader monad of our own
newtype Reader r a = Reader { runReader :: r -> a }
instance Functor (Reader r) where
  fmap f (Reader g) = Reader (f . g)
instance Monad (Reader r) where
  return = Reader . const
  Reader g >>= k = Reader (\r -> runReader (k (g r)) r)

ask :: Reader r r
ask = Reader id

asks :: (r -> a) -> Reader r a
asks f = Reader f

local :: (r -> r) -> Reader r a -> Reader r a
local f (Reader g) = Reader (g . f)

data Config = Config { indent :: Int, bullet :: Char }

renderItems :: [String] -> Reader Config [String]
renderItems items = do
  n <- asks indent
  b <- asks bullet
  sub <- local (\c -> c { indent = indent c + 2 }) (mapM line items)
  return (map (\s -> replicate n ' ' ++ [b, ' '] ++ s) items ++ sub)
  where line s = do
          c <- ask
          return (replicate (indent c) ' ' ++ "- " ++ s)

main :: IO ()
main = do
  let t = fromListT [5, 2, 8, 1, 9, 3 :: Int]
  print t
  print (Wrapper t (Just Nil))
  print (t == fromListT [3, 9, 1, 8, 2, 5], t < insertT 4 t, max Nil t == t, Nil <= (Nil :: Tree Int))
  print [Name "ann", Name "bob"]
  print (Just [Name "x"], Name "y")
  print [O, I, I, O]
  print (read "[1, 0,1]" :: [Bit])
  print (read " 1" :: Bit, (read "(0,1)" :: (Bit, Bit)))
  print (map checkCode ["AB12", "", "ab", "ABCDEFG", "Q"])
  print (sumCodes ["A1", "BB2"], sumCodes ["A", "x"])
  let env = [("a", "b"), ("b", "c"), ("c", "d"), ("x", "y")]
  print (lookupChain env "a", lookupChain env "x", lookupChain env "q")
  print (safeDivs 100 [2, 5], safeDivs 100 [2, 0, 5])
  print (firstJust [(1, Just 1), (2, Just 2)], firstJust [(1, Just 1), (2, Nothing)], firstJust [])
  print (sequence [Just 1, Just 2], sequence [Just 1, Nothing :: Maybe Int])
  print (sequence [[1, 2], [3, 4 :: Int]], mapM (\x -> [x, -x]) [1, 2 :: Int])
  print (zipWithM (\a b -> if b /= 0 then Just (a `div` b) else Nothing) [10, 20] [2, 5 :: Int])
  print (replicateM 2 "ab", msum [Nothing, Just 3, Just (4 :: Int)], join [[1], [2, 3 :: Int]])
  print (liftM2 (+) (Just 3) (Just (4 :: Int)), ap [(+ 1), (* 2)] [10, 20 :: Int])
  mapM_ putStrLn (runReader (renderItems ["one", "two"]) (Config 1 '*'))
  zipWithM_ (\i s -> putStrLn (show i ++ ". " ++ s)) [1 :: Int ..] ["alpha", "beta"]
  replicateM_ 2 (putStr "hey ")
  putStrLn ""
  print =<< foldM (\a x -> do { when (x == 2) (putStrLn "two!"); return (a * x) }) 1 [1 .. 4 :: Int]
