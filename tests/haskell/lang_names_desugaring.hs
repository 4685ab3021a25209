-- Names of a program's own spelled like the Prelude functions that enumerations, comprehensions, do blocks, literals and derived instances stand for: top-level values, class methods, local bindings. The desugaring still means the Prelude's.
module Main where

import Prelude hiding (concatMap, enumFromTo, enumFromThenTo, (>>=), (>>), fail, negate, filter)
import qualified Prelude as P

data Colour = Red | Green | Blue deriving (Show, Read, Eq, Ord, Enum, Bounded)

concatMap :: Int
concatMap = 0

enumFromTo :: Int
enumFromTo = 1

(>>=) :: Int -> Int -> Int
a >>= b = a P.+ b

negate :: Int
negate = 2

class Odd a where
  (>>) :: a -> a -> a
  filter :: a -> Bool
  fail :: a

instance Odd Colour where
  _ >> c = c
  filter c = c P.== Green
  fail = Blue

main :: IO ()
main = do
  let enumFromThenTo = "local"
      fromInteger = 'x'
      enumFrom = ()
      showsPrec = False
  print [1 .. 4 :: Int]
  print [Red ..]
  print [1, 3 .. 9 :: Int]
  print [(x, c) | x <- [1 .. 3 :: Int], c <- [Red, Blue], x P./= 2]
  print (- (3 :: Int), subtract 1 5)
  print [c | Just c <- [Just 'a', Nothing, Just 'b']]
  print (read "Blue" :: Colour, [minBound .. maxBound :: Colour], succ Red, [Red, Blue ..])
  print (Red >> Green, filter Green, fail :: Colour, 3 >>= 4)
  print (do { Just z <- [Just 1, Nothing, Just (3 :: Int)]; [z] })
  r <- P.return (enumFromTo P.+ negate P.+ concatMap)
  print r
  print (enumFromThenTo, fromInteger, enumFrom, showsPrec)
