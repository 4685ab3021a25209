-- Names that inner bindings shadow, arguments used once, twice or not at
-- all, and local functions applied to their arguments: what each binds is
-- what the Haskell scoping rules say, whatever the compiler inlines.
module Main where

shadowLet :: Int -> Int
shadowLet x = let g y = x + y in let x = 10 in g x

shadowLambda :: Int -> Int -> Int
shadowLambda a b = (\a -> a + b) (a * 2)

curried :: Int -> Int -> Int
curried = \x -> \y -> (\x -> x * y) (x + 1)

twice :: (a -> a) -> a -> a
twice f = f . f

capture :: Int -> Int -> Int
capture y = (\x -> \y -> x - y) y

unusedArg :: Int -> Int
unusedArg n = (\_ -> n) (error "never forced")

usedTwice :: Int -> (Int, Int)
usedTwice n = (\v -> (v, v + 1)) (sum [1 .. n])

caseShadow :: Maybe Int -> Int -> Int
caseShadow m x = case m of
  Just x -> x * 100
  Nothing -> x

whereShadow :: Int -> Int
whereShadow n = go n
  where
    go n = if n <= 0 then 0 else n + go (n - 2)

pairs :: [(Int, Int)]
pairs = [(x, y) | x <- [1 .. 3], let y = x * x, odd y]

data Shape = Circle Int | Rect Int Int

area :: Shape -> Int
area s = case s of
  Circle r -> 3 * r * r
  Rect w h -> let s = w * h in s

compose3 :: [Int -> Int]
compose3 = [(+ 1), (* 2), subtract 3]

main :: IO ()
main = do
  print (shadowLet 1)
  print (shadowLambda 3 4)
  print (curried 2 5)
  print (twice (twice (* 2)) 1)
  print (capture 10 3)
  print (unusedArg 7)
  print (usedTwice 100)
  print (caseShadow (Just 5) 1, caseShadow Nothing 1)
  print (whereShadow 10)
  print pairs
  print (map area [Circle 2, Rect 3 4])
  print (map ($ 10) compose3, foldr (.) id compose3 10)
  let k = 3
      add k' = k + k'
      k2 = let k = 100 in add k
  print (k2, add 1)
