-- A tuple left open inside a list: one error, at the bracket that ends the
-- list, and nothing else; the tuple does not take in the list's tail (whose
-- type would make an error of its own), and the use of the lost binding
-- raises none either.
module Main where

total :: Int
total = sum [1, 2, (3, 4, 5, 6, 7, 8, 9, 10]

main :: IO ()
main = print total
