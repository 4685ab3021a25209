module Instances () where

import Types

instance Show Color where
  showsPrec _ Black = showString "black"
  showsPrec d (Gray n) = showParen (d > 10) (showString "gray " . showsPrec 11 n)
  showsPrec d (RGB r g b) = showParen (d > 10) (showString "rgb " . showsPrec 11 r . showChar ' ' . showsPrec 11 g . showChar ' ' . showsPrec 11 b)

instance Eq Color where
  Black == Black = True
  Gray a == Gray b = a == b
  RGB a b c == RGB d e f = (a, b, c) == (d, e, f)
  Gray 0 == Black = True
  Black == Gray 0 = True
  _ == _ = False

instance Show Pixel where
  showsPrec d (Pixel xy c) = showParen (d > 10) (showString "Pixel " . showsPrec 11 xy . showChar ' ' . showsPrec 11 c)

instance Show Canvas where
  show c = "canvas of " ++ show (length (pixels c)) ++ ": " ++ show (pixels c)
