-- A type T, its Show instance and a helper, all named as in module A.
module B where

data T = T Int deriving Show

helper :: Int -> Int
helper x = x * 100
