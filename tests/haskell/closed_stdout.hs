-- Standard output closed: what was written before goes out, a later write is
-- Haskell's IO error.
module Main where
import System.IO
main :: IO ()
main = putStr "before" >> hClose stdout >> putStrLn "x"
