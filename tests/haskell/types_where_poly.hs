-- Local polymorphism: where-bound functions that use an outer constrained
-- variable and are generalised over their own, a pattern binding of two
-- functions each used at several types, let-bound mutual recursion over
-- numbers, and a composition of a list of functions.
module Main where

f :: Show a => a -> [String]
f x = [g (1 :: Int), g True, g "s"]
  where g y = show x ++ "/" ++ show y

pairs :: (Ord a, Show a) => [a] -> [String]
pairs xs = map render (zip xs (tail xs))
  where render (a, b) = show a ++ rel a b ++ show b
        rel a b | a < b = "<"
                | a > b = ">"
                | otherwise = "="

main :: IO ()
main = do
  print (f 'x')
  print (pairs [3, 1, 1, 5 :: Int], pairs "abba")
  let (ident, neg) = (id, not)
  print (ident 'a', ident True, neg False)
  let swap' (a, b) = (b, a)
      both h (a, b) = (h a, h b)
  print (swap' (1 :: Int, "x"), swap' ('c', True), both length ("ab", "cde"), both negate (1 :: Int, 2))
  let isEven 0 = True
      isEven n = isOdd (n - 1)
      isOdd 0 = False
      isOdd n = isEven (n - 1)
  print (isEven (10 :: Int), isOdd (7 :: Integer))
  let compose = foldr (.) id
  print (compose [(+ 1), (* 2)] (5 :: Int), compose [reverse, take 2] "hello")
