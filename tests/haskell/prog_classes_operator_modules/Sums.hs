-- A data type with the constructor operator :+: over numbers, built and
-- taken apart only here.
module Sums (Sum, pair, total, swap) where

infixl 6 :+:
data Sum = Int :+: Int deriving (Show, Eq)

pair :: Int -> Int -> Sum
pair = (:+:)

total :: Sum -> Int
total (a :+: b) = a + b

swap :: Sum -> Sum
swap (a :+: b) = b :+: a
