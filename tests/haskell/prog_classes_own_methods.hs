-- Class methods of the program's own named like the Prelude's show and
-- lookup, with those hidden and still reached qualified: methods, unlike
-- classes, may share a name with a hidden one.
module Main where
import Prelude hiding (show, lookup)
import qualified Prelude as P
class Display a where
  show :: a -> String
  showAll :: [a] -> String
  showAll = concatMap show
instance Display Int where
  show n = "#" ++ P.show n
instance Display Bool where
  show True = "T"
  show False = "F"
class Container f where
  lookup :: Int -> f a -> Maybe a
newtype Vec a = Vec [a]
instance Container Vec where
  lookup i (Vec xs) = if i >= 0 && i < length xs then Just (xs !! i) else Nothing
main = do
  putStrLn (show (3 :: Int) ++ show True ++ showAll [1, 2 :: Int])
  print (lookup 1 (Vec "abc"), lookup 5 (Vec "abc"), P.lookup 1 [(1, "x")])
  print (P.show (Just (5 :: Int)))
