-- Both modules imported qualified and Logic's :+: used: constructor
-- operators are never qualified here, so Logic.:+: cannot be told from
-- Sums.:+: and its use is ambiguous, naming both (this program ran with the
-- one's type and the other's constructor and stopped in an internal
-- failure).
module Main where

import qualified Sums
import qualified Logic

main :: IO ()
main = do
  print (Logic.holds (Logic.Atom False))
  print (Logic.holds (True Logic.:+: False))
