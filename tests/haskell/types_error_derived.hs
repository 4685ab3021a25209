-- Deriving Show for a type with a function among its fields: functions have
-- no Show instance, so the derived instance cannot be made, and the message
-- names the field's type in parentheses.
module Main where

data Handler = Handler String (Int -> Int) deriving Show

main :: IO ()
main = print (Handler "double" (* 2))
