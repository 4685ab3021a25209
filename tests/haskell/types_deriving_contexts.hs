-- Derived instances on parameterised types: a parameter no field holds (a
-- phantom one) needs no instance, so Proxy and Tagged compare and show at
-- types without Eq or Show; Read, Enum and Bounded derived on sums,
-- products and enumerations, with enumFromThen in both directions.
module Main where

data Proxy a = Proxy deriving (Show, Eq, Ord)
data Tagged t a = Tagged a deriving (Show, Eq, Ord)
data Fn = Fn (Int -> Int)
data Holder a = Holder (Maybe [a]) (Either String a) deriving (Show, Eq, Ord)
data Two a b = One a | Two b | Both a b deriving (Show, Eq, Ord, Read)
data Unit = Unit deriving (Show, Read, Eq, Ord, Enum, Bounded)
data Color = Red | Green | Blue deriving (Show, Read, Eq, Ord, Enum, Bounded)
data Cell = Cell Color Bool deriving (Show, Eq, Ord, Bounded)

allValues :: (Bounded a, Enum a) => [a]
allValues = [minBound .. maxBound]

main :: IO ()
main = do
  print (Proxy == (Proxy :: Proxy (Int -> Int)), show (Proxy :: Proxy Fn))
  print (Tagged 3 == (Tagged 3 :: Tagged Fn Int), Tagged 'a' < (Tagged 'b' :: Tagged (IO ()) Char))
  print (Holder (Just [1]) (Left "x") < Holder (Just [1, 2]) (Right 0))
  print (Holder Nothing (Right 'q'))
  print [One 1, Two 'x', Both 2 'y']
  print (read "[One 1,Two 'x',Both 2 'y']" :: [Two Int Char])
  print (read "Both (-3) (Just True)" :: Two Int (Maybe Bool))
  print (allValues :: [Color], allValues :: [Unit], allValues :: [Bool])
  print (minBound :: Cell, maxBound :: Cell)
  print (map fromEnum [Red ..], [Red, Blue ..], [Blue, Green ..], toEnum 2 :: Color)
  print (read "Unit" :: Unit, read " ( Red ) " :: Color, (reads :: ReadS Color) "Green rest")
  print (compare (Both 1 2) (Both 1 3), max (One 'a') (Two 'b' :: Two Char Char))
  print (succ Red, pred Blue, [minBound .. Green])
