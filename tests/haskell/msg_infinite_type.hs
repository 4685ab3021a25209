-- A module-level function without a signature whose type would contain
-- itself: an ordinary compile error, where the unification's exception
-- escaped under its internal name.
module Main where

nest x = nest [x]

main :: IO ()
main = print 1
