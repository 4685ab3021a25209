-- Another class Pretty, whose method name comes second.
module Colors (Pretty(..), describeColor) where

class Pretty a where
  code :: a -> Int
  name :: a -> String

instance Pretty Int where
  code n = n * 2
  name n = "color " ++ show n

describeColor :: Int -> String
describeColor n = name n ++ "/" ++ show (code n)
