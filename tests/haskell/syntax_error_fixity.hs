-- Two user operators of one priority, one grouping to the left and one to
-- the right: "a |> f <| b" has no reading, so the module does not compile.
module Main where

infixl 1 |>
(|>) :: a -> (a -> b) -> b
x |> f = f x

infixr 1 <|
(<|) :: (a -> b) -> a -> b
f <| x = f x

main :: IO ()
main = do
  print ([3, 1, 2] |> map (* 2))
  print (negate <| 4)
  print ([1, 2] |> map <| (+ 1))
