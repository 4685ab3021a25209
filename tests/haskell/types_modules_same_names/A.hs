-- A type T, its Show instance and a helper, all named as in module B.
module A where

data T = T Int deriving Show

helper :: Int -> Int
helper x = x + 1
