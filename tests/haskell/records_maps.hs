module Main where

-- Records, derived classes, a class default, Data.Map and the common list functions.

import qualified Data.Map as M
import Data.List (sortBy, foldl')
import Data.Ord (comparing)
import Data.Char (toLower, isAlpha)

data Shape = Circle Int | Rect Int Int | Tri Int Int Int deriving (Show, Eq, Ord)

area :: Shape -> Int
area (Circle r) = 3 * r * r
area (Rect w h) = w * h
area (Tri a b c) = let s = (a + b + c) `div` 2 in s * (s - a) * (s - b) * (s - c) `div` s

class Describable a where
  describe :: a -> String
  describe _ = "thing"
  name' :: a -> String

instance Describable Shape where
  name' (Circle _) = "circle"
  name' (Rect _ _) = "rect"
  name' _ = "tri"

data Employee = Employee { ename :: String, dept :: String, salary :: Int } deriving (Show, Eq)

employees :: [Employee]
employees =
  [ Employee "alice" "eng" 120
  , Employee "bob" "eng" 100
  , Employee "carol" "ops" 90
  , Employee { ename = "dave", dept = "ops", salary = 95 }
  ]

byDept :: [Employee] -> M.Map String [String]
byDept = foldl' (\m e -> M.insertWith (++) (dept e) [ename e] m) M.empty

raise :: Int -> Employee -> Employee
raise n e = e { salary = salary e + n }

wordCounts :: String -> [(String, Int)]
wordCounts = sortBy (comparing (negate . snd)) . M.toList . M.fromListWith (+) . map (\w -> (w, 1)) . words . map toLower . filter (\c -> isAlpha c || c == ' ')

collatz :: Int -> Int
collatz 1 = 0
collatz n
  | even n = 1 + collatz (n `div` 2)
  | otherwise = 1 + collatz (3 * n + 1)

main :: IO ()
main = do
  let shapes = [Circle 2, Rect 3 4, Tri 3 4 5]
  mapM_ (\s -> putStrLn (name' s ++ " " ++ describe s ++ " " ++ show (area s))) shapes
  print (maximum shapes, minimum shapes)
  print (M.toList (byDept employees))
  print (map (salary . raise 10) employees)
  print (wordCounts "The cat and the hat. The end, and fin")
  print (maximum [ (collatz n, n) | n <- [1..1000] ])
  print (zip3 [1::Int,2,3] "abc" [True,False,True])
  print (words "  hello   world  ", unwords ["a","b"], lines "x\ny\n", unlines ["p","q"])
  print (show 3.0, read "42" + (1::Int))
  print $ takeWhile (< 40) $ filter odd $ map (^2) [1..]
  print [ (x, y) | x <- [1..4], y <- "ab", odd x ]
  print (span even [2,4,5,6], break (> 3) [1..6], splitAt 2 "hello")
  print (lookup 2 [(1,"one"),(2,"two")], elem 3 [1,2,3], replicate 3 'x')
  print (foldr (\x acc -> x : take 2 acc) [] [1..10])
  print (iterate (*2) 1 !! 20, until (>1000) (*3) 1)
  print (showsPrec 11 (-5 :: Int) "", show (Just (-3)), show [Left 1, Right "x"])
  print (reads "17 rest" :: [(Int, String)])
  print (divMod (-7) 2, quotRem (-7) 2, (-7) `mod` (-2))
  print (gcd 12 18, lcm 4 6, 2 ^ 10, signum (-3), abs (-9))
