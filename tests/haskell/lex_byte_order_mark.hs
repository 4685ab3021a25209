module Main where

-- The file begins with a UTF-8 byte order mark, which is no part of the
-- text: the module header after it is read as the first token.

main :: IO ()
main = putStrLn "read past the mark"
