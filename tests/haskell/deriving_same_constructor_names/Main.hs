-- Derived instances of two modules whose types have constructors of the
-- same names: each module's derived code builds its own constructors.
module Main where

import qualified A
import qualified B

main :: IO ()
main = do
  print (read "L" :: A.T, read "M" :: B.U, [minBound .. maxBound :: A.T], [minBound .. maxBound :: B.U])
  print (succ A.K, pred B.M, toEnum 1 :: B.U, A.K < A.L, B.M > B.K)
  print (read "1 :+ (2 :+ Nil)" :: A.E, read "'x' :+ Nil" :: B.F)
  print (read "Nil" :: A.E, read "Nil" :: B.F)
