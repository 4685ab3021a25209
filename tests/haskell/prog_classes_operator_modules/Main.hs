-- Two modules with a constructor operator :+: each, imported qualified and
-- used through their functions: each module's :+: builds and matches its
-- own data type.
module Main where

import qualified Sums
import qualified Logic
import Logic (Formula(Atom))

main :: IO ()
main = do
  let s = Sums.pair 3 4
  print (s, Sums.total s, Sums.swap s, Sums.swap s == Sums.pair 4 3)
  print (Logic.both True False, Logic.holds (Logic.both False False))
  print (map Logic.holds [Atom True, Logic.both False True])
