-- Constructor fields whose type constructor is given too few or too many
-- arguments: a field holds values, so each is an error where it is
-- written, even though nothing uses the types. A type applied to a type
-- variable, and a recursive type, are sound.
module Main where

data Box = Box Maybe Int

data Pair = Pair { first :: Either Int, second :: Maybe Int Int }

newtype Wrap f = Wrap (f Int)

data Tree a = Leaf | Node (Tree a) a [Tree a]

main :: IO ()
main = print 1
