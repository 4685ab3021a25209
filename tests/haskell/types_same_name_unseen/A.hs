-- Another type T, of another shape than X's.
module A where

data T = TA String | TB deriving Show

a :: T
a = TA "s"
