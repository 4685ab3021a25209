-- A main without a signature that is no IO action: refused at its
-- definition in the words a signature's main gets, where an internal
-- unification failure escaped without a place.
module Main where

main = putStrLn
