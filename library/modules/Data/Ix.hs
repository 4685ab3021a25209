module Data.Ix ( Ix(..) ) where

-- Types whose values index arrays: a range (lowest, highest) lists its
-- indices in order, and index gives an index's place in that list.
class Ord a => Ix a where
  range :: (a, a) -> [a]
  index :: (a, a) -> a -> Int
  inRange :: (a, a) -> a -> Bool
  rangeSize :: (a, a) -> Int
  rangeSize (l, h) = if inRange (l, h) h then index (l, h) h + 1 else 0

instance Ix Int where
  range (l, h) = [l .. h]
  index (l, h) i = if l <= i && i <= h then i - l else primIndexError
  inRange (l, h) i = l <= i && i <= h

instance Ix Integer where
  range (l, h) = [l .. h]
  index (l, h) i = if l <= i && i <= h then fromInteger (i - l) else primIndexError
  inRange (l, h) i = l <= i && i <= h

instance Ix Char where
  range (l, h) = [l .. h]
  index (l, h) c = if l <= c && c <= h then fromEnum c - fromEnum l else primIndexError
  inRange (l, h) c = l <= c && c <= h

instance Ix Bool where
  range (l, h) = [l .. h]
  index (l, h) b = if l <= b && b <= h then fromEnum b - fromEnum l else primIndexError
  inRange (l, h) b = l <= b && b <= h

instance Ix Ordering where
  range (l, h) = [l .. h]
  index (l, h) o = if l <= o && o <= h then fromEnum o - fromEnum l else primIndexError
  inRange (l, h) o = l <= o && o <= h

instance (Ix a, Ix b) => Ix (a, b) where
  range ((l1, l2), (h1, h2)) = [(i1, i2) | i1 <- range (l1, h1), i2 <- range (l2, h2)]
  index ((l1, l2), (h1, h2)) (i1, i2) = index (l1, h1) i1 * rangeSize (l2, h2) + index (l2, h2) i2
  inRange ((l1, l2), (h1, h2)) (i1, i2) = inRange (l1, h1) i1 && inRange (l2, h2) i2

instance (Ix a, Ix b, Ix c) => Ix (a, b, c) where
  range ((l1, l2, l3), (h1, h2, h3)) =
    [(i1, i2, i3) | i1 <- range (l1, h1), i2 <- range (l2, h2), i3 <- range (l3, h3)]
  index ((l1, l2, l3), (h1, h2, h3)) (i1, i2, i3) =
    (index (l1, h1) i1 * rangeSize (l2, h2) + index (l2, h2) i2) * rangeSize (l3, h3) + index (l3, h3) i3
  inRange ((l1, l2, l3), (h1, h2, h3)) (i1, i2, i3) =
    inRange (l1, h1) i1 && inRange (l2, h2) i2 && inRange (l3, h3) i3

primIndexError :: a
primIndexError = error "Ix.index: index out of range"
