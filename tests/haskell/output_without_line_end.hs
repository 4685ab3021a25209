module Main where
import System.IO

-- The streams carry exactly what the program wrote: no line end is added
-- after the last character.
main :: IO ()
main = putStrLn "one" >> hPutStr stderr "e" >> putStr "two"
