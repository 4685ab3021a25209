-- A task list: a record type with a hand-written Ord instance over a
-- tuple of its fields, a class hierarchy whose defaults call each other,
-- instances with contexts for a newtype, Control.Monad helpers over IO,
-- Maybe and lists, and the list and character functions of the library.
module Main where

import Control.Monad (forM_, when, unless, foldM, replicateM, zipWithM_, filterM, liftM2, mapM_)
import Data.List (isPrefixOf, isSuffixOf, isInfixOf, tails, inits, maximumBy, minimumBy, delete, (\\), union, intersect, subsequences, foldl', sortBy, zipWith3, insertBy, elemIndex, findIndex, find, lookup, unfoldr, intersperse, genericLength, replicate, splitAt, group, sort)
import Data.Char (isUpper, isLower, toLower, toUpper, digitToInt, intToDigit, isAlphaNum, isPunctuation, ord, chr)
import Data.Maybe (fromJust, maybe, listToMaybe, maybeToList)

data Priority = Low | Mid | High deriving (Show, Eq, Ord, Enum, Bounded)

data Task = Task { title :: String, prio :: Priority, done :: Bool } deriving (Show, Eq)

instance Ord Task where
  compare a b = compare (prio b, title a) (prio a, title b)

class Describable a where
  describe :: a -> String
  describe _ = "thing"
  name' :: a -> String

class Describable a => Labelled a where
  label :: a -> String
  label x = "[" ++ name' x ++ ": " ++ describe x ++ "]"

instance Describable Task where
  name' = title
  describe t = show (prio t) ++ (if done t then " done" else " open")
instance Labelled Task

instance Describable Bool where
  name' b = if b then "yes" else "no"
instance Labelled Bool where
  label b = "<" ++ name' b ++ "/" ++ describe b ++ ">"

newtype Wrapper a = Wrapper a
instance Show a => Show (Wrapper a) where
  showsPrec d (Wrapper x) = showParen (d > 10) (showString "Wrapper " . showsPrec 11 x)

instance (Eq a) => Eq (Wrapper a) where
  Wrapper a == Wrapper b = a == b
instance (Ord a) => Ord (Wrapper a) where
  compare (Wrapper a) (Wrapper b) = compare b a

safeDivs :: Int -> [Int] -> Maybe Int
safeDivs = foldM (\acc d -> if d == 0 then Nothing else Just (acc `div` d))

main :: IO ()
main = do
  let tasks = [Task "write" Mid False, Task "test" High True, Task "read" Low False, Task "plan" High False]
  mapM_ (putStrLn . label) (sortBy compare tasks)
  putStrLn (label True ++ label False)
  print (maximum tasks == head (sortBy compare tasks), map title (filter (not . done) tasks))
  forM_ [Low ..] $ \p -> do
    let n = length [t | t <- tasks, prio t == p]
    when (n > 1) $ putStrLn (show p ++ " has " ++ show n)
    unless (n > 1) $ putStrLn (show p ++ " has few")
  print (safeDivs 100 [2, 5], safeDivs 100 [2, 0, 5])
  print (replicateM 2 "ab", filterM (const [True, False]) [1, 2], liftM2 (+) (Just 1) (Just 2))
  zipWithM_ (\i t -> putStrLn (show i ++ ". " ++ title t)) [1 :: Int ..] tasks
  print ("ab" `isPrefixOf` "abc", "bc" `isSuffixOf` "abc", "xb" `isInfixOf` "axbc", tails "ab", inits "ab")
  print (maximumBy (\a b -> compare (snd a) (snd b)) [(1, 'a'), (2, 'c'), (3, 'b')], minimumBy (\a b -> compare (abs a) (abs b)) [-3, 2, -1])
  print (delete 3 [1, 3, 2, 3], [1, 2, 3, 4] \\ [2, 4], union [1, 2] [2, 3], intersect [1, 2, 3] [2, 3, 4])
  print (subsequences [1, 2, 3])
  print (foldl' (flip (:)) [] "abc", elemIndex 3 [1, 2, 3], findIndex even [1, 3, 4], find (> 2) [1, 5, 3])
  print (unfoldr (\n -> if n > 100 then Nothing else Just (n, n * 3)) 1, intersperse ',' "abc", genericLength "four" :: Integer)
  print (group (sort "mississippi"), map (\g -> (head g, length g)) (group (sort "mississippi")))
  print (map toUpper "mixed Case", filter isUpper "Hello World", map digitToInt "1a9", map intToDigit [3, 11], isPunctuation '!')
  print (listToMaybe [1, 2], listToMaybe ([] :: [Int]), maybeToList (Just 'x'), maybe 0 (+ 1) (Just 5))
  print (Wrapper (-3), Just (Wrapper 'x'), Wrapper 1 == Wrapper 1, compare (Wrapper 1) (Wrapper 2), maximum [Wrapper 3, Wrapper 1])
  print ([(x, y) | x <- [1 .. 3], let y = x * x, odd y], [[x * y | y <- [1 .. 3]] | x <- [1, 2]], ['z', 'x' .. 'r'])
  print (insertBy (\a b -> compare b a) 3 [5, 4, 2, 1], splitAt 10 [1, 2], replicate 0 'x', [minBound .. maxBound :: Priority])
  print (let (a, b) = span isLower "abcDef" in (a, b), words (map (\c -> if isAlphaNum c then c else ' ') "a,b;c"))
