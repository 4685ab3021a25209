-- A type T that B uses and does not export.
module X where

data T = TX Int deriving Show

x :: T
x = TX 1
