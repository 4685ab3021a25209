module Util where

infixr 5 |>

(|>) :: a -> [a] -> [a]
x |> xs = x : xs

twice :: (a -> a) -> a -> a
twice f = f . f
