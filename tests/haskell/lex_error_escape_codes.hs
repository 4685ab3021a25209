-- Character codes past 255 in decimal, hexadecimal and octal escapes, each
-- larger than the digits read before the value passes 255: every message
-- names the code as it is written.
module Main where

main :: IO ()
main = do
  print '\999999'
  putStrLn "\x110000"
  putStrLn "ab\o7777"
  print '\256'
