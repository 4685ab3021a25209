-- Names that two imports bring from different entities, used only where
-- nothing makes them ambiguous: qualified, hidden from one import, shadowed
-- by a local binding, defined by the module itself; and one entity brought
-- by two modules.
module Main where

import A hiding (lookup)
import B
import C

own :: Bool
own = True

main :: IO ()
main = do
  print (A.foo, B.foo)
  putStrLn shared
  print (own, fromC)
  print (let foo = 'x' in foo)
  print ((\foo -> foo + 1) 41)
  print (A.Mk 2, B.Mk "s")
  print (case B.Mk "t" of B.Mk s -> s)
  print (2 A.<+> 3, "a" B.<+> "b")
  print (lookup 1 [(1, "Prelude.lookup")])
  putStrLn foo
  where
    foo = "local"
