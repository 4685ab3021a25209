-- Names that two imports bring from different entities, used unqualified:
-- each use is ambiguous, an export too.
module Main (main, value, foo) where

import A
import B

data Thing = Thing

instance Show Thing where
  show _ = foo

value = foo

unwrap (Mk n) = n

made = Mk 3

combined = 1 <+> 2

found = lookup 1

main :: IO ()
main = do
  print foo
  putStrLn foo
