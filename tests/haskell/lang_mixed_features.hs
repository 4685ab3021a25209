-- A mix of what programs use together: a class with a superclass and a
-- default, a State monad over a Map, a failing pattern in a Maybe do,
-- comprehensions, a where that shadows a top-level name, a field shared by
-- two constructors and its update, sections and composition.
module Main where
import Data.List (sort, nub, sortBy, group)
import qualified Data.Set as S
import qualified Data.Map as M
import Control.Monad.State

-- Type class with superclass and polymorphic recursion over a container
class Show a => Entity a where
  name :: a -> String
  describe :: a -> String
  describe x = name x ++ " (" ++ show x ++ ")"

data Animal = Dog | Cat Int deriving (Show, Eq, Ord)
instance Entity Animal where
  name Dog = "dog"
  name (Cat n) = "cat#" ++ show n

-- mutual recursion with where and guards
collatzLen :: Int -> Int
collatzLen n = go n 0
  where
    go 1 acc = acc + 1
    go m acc
      | even m = go (m `div` 2) (acc + 1)
      | otherwise = go (3 * m + 1) (acc + 1)

-- State monad: a counter of distinct words
countWords :: [String] -> State (M.Map String Int) ()
countWords = mapM_ (\w -> modify (M.insertWith (+) w 1))

-- Maybe chain with pattern match failure in do (fail)
firstTwo :: [a] -> Maybe (a, a)
firstTwo xs = do
  (a : b : _) <- Just xs
  return (a, b)

-- list comprehension with nested generators and guards
pythag :: Int -> [(Int, Int, Int)]
pythag n = [(a, b, c) | c <- [1 .. n], b <- [1 .. c], a <- [1 .. b], a * a + b * b == c * c]

-- local polymorphic function used at two types
pairUp :: (Int, String)
pairUp = (twice (+ 1) 5, twice ('x' :) "")
  where twice f = f . f

-- where binding shadowing a top-level name
value :: Int
value = 10

shadow :: Int -> Int
shadow x = value + x where value = 100

-- records with multiple constructors sharing a field
data Shape = Circle { label :: String, r :: Int } | Square { label :: String, side :: Int } deriving Show

-- operator sections and composition
pipeline :: [Int] -> [Int]
pipeline = map (* 2) . filter ((== 0) . (`mod` 3)) . takeWhile (< 50)

main :: IO ()
main = do
  mapM_ (putStrLn . describe) [Dog, Cat 3]
  print (map collatzLen [1, 7, 27])
  print (M.toList (execState (countWords (words "a b a c b a")) M.empty))
  print (firstTwo [1, 2, 3 :: Int], firstTwo "x")
  print (pythag 20)
  print pairUp
  print (shadow 1, value)
  let shapes = [Circle "c" 2, Square { label = "s", side = 3 }]
  print (map label shapes, shapes)
  print ((head shapes) { label = "renamed" })
  print (pipeline [1 ..])
  print (S.toList (S.map (`mod` 3) (S.fromList [1 .. 10 :: Int])))
  print (map (\g -> (head g, length g)) (group (sort "mississippi")))
  print (let (q, r') = 17 `divMod` 5; s = q + r' in (q, r', s))
  print [if even x then "e" else "o" | x <- [1 .. 5 :: Int]]
  print (zipWith ($) [(+ 1), (* 2), subtract 3] [10, 20, 30 :: Int])
  print (foldr (\x k acc -> k (acc + x)) id [1 .. 10 :: Int] 0)
  print (until ((> 100) . fst) (\(a, b) -> (a + b, a)) (1 :: Int, 1 :: Int))
