-- nfib 30: calls and Int arithmetic; its value is the number of calls made.
module Main where

nfib :: Int -> Int
nfib n = if n < 2 then 1 else nfib (n - 1) + nfib (n - 2) + 1

main :: IO ()
main = print (nfib 30)
