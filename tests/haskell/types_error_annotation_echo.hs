-- A too-general annotation inside main: its error is the one reported, not
-- also the ambiguity it leaves where its value is shown.
module Main where

main :: IO ()
main = print ((\x -> (x :: a)) 1)
