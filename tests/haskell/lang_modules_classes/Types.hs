module Types (Shape(..), Named(..), Size, (<+>), Box(Box, unbox), mkBox, Colour(..)) where

infixl 6 <+>

type Size = Int

data Colour = Red | Green | Blue deriving (Show, Eq, Ord, Enum, Bounded)

data Shape = Circle { radius :: Size } | Rect { width, height :: Size }
  deriving (Show, Eq)

class Show a => Named a where
  name :: a -> String
  name = takeWhile (/= ' ') . show
  label :: a -> String
  label x = "<" ++ name x ++ ">"

instance Named Shape

newtype Box a = Box { unbox :: a } deriving (Show)

mkBox :: a -> Box a
mkBox = Box

(<+>) :: Shape -> Shape -> Size
a <+> b = area a + area b
  where area (Circle r) = 3 * r * r
        area (Rect w h) = w * h
