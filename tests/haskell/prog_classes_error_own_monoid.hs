-- A class Monoid of the program's own beside Data.Map, which imports the
-- library's Monoid: classes are known by their names, so the two would be
-- taken for one (mappend (MaxI 2) mempty gave MaxI 0, the library's
-- selector taking the other method), and the program is refused.
module Main where

import qualified Data.Map as M

class Monoid a where
  mappend :: a -> a -> a
  mempty :: a

newtype MaxI = MaxI Int deriving Show

instance Monoid MaxI where
  mempty = MaxI 0
  mappend (MaxI a) (MaxI b) = MaxI (max a b)

main :: IO ()
main = do
  print (mappend (MaxI 2) mempty)
  print (M.size (M.fromList [(1 :: Int, 'a')]))
