-- User-defined operators with their fixities, sections of them and of
-- backquoted functions, and an expression evaluator whose cases use nested
-- constructor patterns, as-patterns, guards in case alternatives and where
-- bindings shared over guards.
module Main where

infixr 5 +++
infixl 6 <->
infixl 7 <**>
infix 4 ===
infixr 0 $$
infixl 9 !!!

(+++) :: [a] -> [a] -> [a]
xs +++ ys = foldr (:) ys xs

(<->) :: Int -> Int -> Int
a <-> b = a - b

(<**>) :: Int -> Int -> Int
a <**> b = a * b + 1

(===) :: Eq a => [a] -> [a] -> Bool
xs === ys = length xs == length ys && and (zipWith (==) xs ys)

($$) :: (a -> b) -> a -> b
f $$ x = f x

(!!!) :: [a] -> Int -> Maybe a
[] !!! _ = Nothing
(x:xs) !!! n | n == 0 = Just x
             | n < 0 = Nothing
             | otherwise = xs !!! (n - 1)

divides :: Int -> Int -> Bool
d `divides` n = n `mod` d == 0
infix 4 `divides`

data Expr = Lit Int
          | Neg Expr
          | Expr :+: Expr
          | Expr :*: Expr
          | Var String
  deriving Show

infixl 6 :+:
infixl 7 :*:

simplify :: Expr -> Expr
simplify e = case e of
  Lit 0 :+: r -> simplify r
  l :+: Lit 0 -> simplify l
  Lit 1 :*: r -> simplify r
  l :*: Lit 1 -> simplify l
  Lit 0 :*: _ -> Lit 0
  _ :*: Lit 0 -> Lit 0
  Neg (Neg inner) -> simplify inner
  Neg (Lit n) | n == 0 -> Lit 0
              | otherwise -> Lit (negate n)
  l :+: r -> simplify l :+: simplify r
  l :*: r -> simplify l :*: simplify r
  other -> other

eval :: [(String, Int)] -> Expr -> Either String Int
eval env e = case e of
  Lit n -> Right n
  Var v -> maybe (Left ("unbound " ++ v)) Right (lookup v env)
  Neg x -> fmap negate (eval env x)
  a :+: b -> both (+) a b
  a :*: b -> both (*) a b
  where both op a b = case (eval env a, eval env b) of
          (Right x, Right y) -> Right (x `op` y)
          (Left m, _) -> Left m
          (_, Left m) -> Left m

classify :: Int -> String
classify n
  | n < small = "small"
  | n < big = "medium " ++ show (n - small)
  | otherwise = "big " ++ show (n `div` big)
  where small = 10
        big = small * small

dedupe :: Eq a => [a] -> [a]
dedupe all@(x:rest@(y:_))
  | x == y = dedupe rest
  | otherwise = x : dedupe rest
  where _unused = all
dedupe short = short

firstWord :: String -> (String, String)
firstWord s = let (w, rest) = break (== ' ') s
                  (_, after) = span (== ' ') rest
              in (w, after)

main :: IO ()
main = do
  print ([1, 2] +++ [3] +++ [4, 5 :: Int])
  print (10 <-> 3 <-> 2, 2 <**> 3 <**> 4, 1 <-> 2 <**> 3)
  print ("abc" === "abc", "abc" === "abd", [1, 2] +++ [3] === [1, 2, 3 :: Int])
  print (map (`div` 2) [10, 11, 12], map (2 `div`) [1, 2, 3], map (subtract 1) [1, 2, 3])
  print (map (<-> 1) [5, 6], map (100 <->) [1, 2], filter (3 `divides`) [1 .. 20])
  print (show $$ negate $$ 5 + 1)
  print ("hello" !!! 1, "hello" !!! 9, [True] !!! (-1))
  print (simplify (Lit 0 :+: Var "x" :*: Lit 1 :+: Neg (Neg (Lit 3))))
  print (Lit 1 :+: Lit 2 :*: Lit 3)
  print (eval [("x", 4)] (Var "x" :*: Lit 3 :+: Neg (Lit 2)))
  print (eval [] (Var "y" :+: Lit 1))
  print (map classify [3, 42, 777])
  print (dedupe [1, 1, 2, 3, 3, 3, 1 :: Int], dedupe "", dedupe "a")
  print (firstWord "hello   brave world", firstWord "alone")
  let twice f = f . f
      compose = foldr (.) id
  print (twice (+ 3) 10, compose [(* 2), (+ 1), (`mod` 7)] 20)
  print (if 3 > 2 then let y = 4 in case y of { 4 | y > 5 -> "no"; _ -> "yes" } else "never")
