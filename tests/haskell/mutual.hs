-- Mutual recursion: top-level functions calling each other, mutually
-- recursive local definitions in where and let, mutually recursive data
-- types, and a small recursive-descent evaluator over mutually recursive
-- functions.
module Main where

isEven :: Int -> Bool
isEven 0 = True
isEven n = isOdd (n - 1)

isOdd :: Int -> Bool
isOdd 0 = False
isOdd n = isEven (n - 1)

data Forest a = Forest [Tree a]
data Tree a = Tree a (Forest a)

sizeT :: Tree a -> Int
sizeT (Tree _ f) = 1 + sizeF f

sizeF :: Forest a -> Int
sizeF (Forest ts) = sum (map sizeT ts)

-- expr := term ('+' term)* ; term := factor ('*' factor)* ; factor := digit | '(' expr ')'
expr :: String -> (Int, String)
expr s = case term s of
  (v, '+' : rest) -> let (w, rest') = expr rest in (v + w, rest')
  r -> r

term :: String -> (Int, String)
term s = case factor s of
  (v, '*' : rest) -> let (w, rest') = term rest in (v * w, rest')
  r -> r

factor :: String -> (Int, String)
factor ('(' : s) = case expr s of
  (v, ')' : rest) -> (v, rest)
  (v, rest) -> (v, rest)
factor (c : s) = (fromEnum c - fromEnum '0', s)
factor [] = (0, [])

hofstadter :: Int -> ([Int], [Int])
hofstadter n = (map f [0 .. n], map m [0 .. n])
  where
    f 0 = 1
    f k = k - m (f (k - 1))
    m 0 = 0
    m k = k - f (m (k - 1))

main :: IO ()
main = do
  print (map isEven [0, 7, 10], map isOdd [3, 4])
  print (isEven 10001)
  let t = Tree 'a' (Forest [Tree 'b' (Forest []), Tree 'c' (Forest [Tree 'd' (Forest [])])])
  print (sizeT t)
  print (fst (expr "2+3*4"), fst (expr "(2+3)*4"), fst (expr "2*(1+1)*(3+4)+1"))
  print (hofstadter 12)
  let ping k = if k <= 0 then ["ping done"] else ("ping " ++ show k) : pong (k - 1)
      pong k = if k <= 0 then ["pong done"] else ("pong " ++ show k) : ping (k - 1)
  mapM_ putStrLn (ping 3)
