-- A data type with the constructor operator :+: over numbers.
module Sums (Sum(..), total) where

data Sum = Int :+: Int deriving Show

total :: Sum -> Int
total (a :+: b) = a + b
