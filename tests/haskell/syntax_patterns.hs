-- Patterns: negative, string and character literals, as-patterns, nested
-- constructors in list patterns, guards in case alternatives, where bound
-- over guards and nested under a local function, case on tuples, pattern
-- bindings in let (polymorphic, and of an as-pattern), and let in a
-- comprehension.
module Main where

data Shape = Circle Int | Rect Int Int | Group [Shape] deriving Show
data Tree a = Leaf | Node (Tree a) a (Tree a)

classify :: Int -> String
classify (-1) = "minus one"
classify 0 = "zero"
classify n
  | n < 0 = "negative"
  | even n = "even"
  | otherwise = "odd"

greet :: String -> String
greet "" = "nobody"
greet "bob" = "hi bob"
greet name@(c:_)
  | c == 'A' = "an A-name: " ++ name
  | otherwise = "hello " ++ name

vowel :: Char -> Bool
vowel 'a' = True
vowel 'e' = True
vowel c = c `elem` "iou"

area :: Shape -> Int
area s = case s of
  Circle r | r <= 0 -> 0
           | otherwise -> 3 * r * r
  Rect w h -> w * h
  Group [] -> 0
  Group (Circle r : rest) -> 3 * r * r + area (Group rest)
  Group (g : gs) -> area g + area (Group gs)

insert :: Ord a => a -> Tree a -> Tree a
insert x Leaf = Node Leaf x Leaf
insert x t@(Node l v r)
  | x < v = Node (insert x l) v r
  | x > v = Node l v (insert x r)
  | otherwise = t

toList :: Tree a -> [a]
toList Leaf = []
toList (Node l v r) = toList l ++ [v] ++ toList r

depth :: Tree a -> Int
depth Leaf = 0
depth (Node Leaf _ Leaf) = 1
depth (Node l _ r) = 1 + max (depth l) (depth r)

collatz :: Int -> Int
collatz n = go n 0
  where
    go 1 acc = acc
    go m acc
      | even m = go half (acc + 1)
      | otherwise = go (3 * m + 1) (acc + 1)
      where half = m `div` 2

compareBoth :: (Int, Int) -> (Int, Int) -> String
compareBoth a b = case (a, b) of
  ((0, _), _) -> "first starts at zero"
  (_, (_, 0)) -> "second ends at zero"
  ((x, y), (u, v))
    | x == u && y == v -> "same"
    | x + y == u + v -> "same sum " ++ show (x + y)
  _ -> "different"

stats :: [Int] -> (Int, Int, Int)
stats xs = (lo, hi, total)
  where
    lo = minimum xs
    hi = maximum xs
    total = sum xs

main :: IO ()
main = do
  mapM_ (putStrLn . classify) [-1, 0, -5, 4, 7]
  mapM_ (putStrLn . greet) ["", "bob", "Alice", "carol"]
  print (filter vowel "education")
  print (map area [Circle 2, Circle (-1), Rect 3 4, Group [Circle 1, Rect 2 2, Group [Circle 1]]])
  let t = foldr insert Leaf [5, 3, 8, 1, 4, 7, 9, 2, 6 :: Int]
      (lo, hi, total) = stats (toList t)
      pair@(first, _) = (head (toList t), depth t)
  print (toList t, depth t)
  print (lo, hi, total, pair, first)
  print (map collatz [1, 6, 27])
  mapM_ (putStrLn . uncurry compareBoth)
    [((0, 1), (2, 3)), ((1, 2), (3, 0)), ((1, 2), (1, 2)), ((1, 2), (2, 1)), ((1, 2), (5, 5))]
  let (evens, odds) = span even [2, 4, 6, 7, 8]
      idp = \x -> x
      (ys, zs) = (map idp [1, 2, 3], map idp "abc")
  print (evens, odds, ys, zs)
  let x = 1
  let f y = x + y
        where x = 10
  print (f 1, x)
  print [ (i, j, k) | i <- [1 .. 3], let k = i * i, j <- "ab", odd i || j == 'b' ]
  print [ s | Circle s <- [Circle 1, Rect 1 1, Circle 5] ]
  print (case "hello" of ('h':rest@(_:_)) -> rest; _ -> "no")
