-- Class methods used at instances known when compiling, from this module, another
-- and the Prelude, beside names that a let or a top-level binding takes from a
-- method.
module Main where
import Prelude hiding ((/=))
import Kinds

data Colour = Red | Green | Blue deriving (Eq, Ord, Show, Enum)

data Tree = Leaf | Node Tree Int Tree

instance Show Tree where
  show Leaf = "."
  show (Node l n r) = "(" ++ show l ++ show n ++ show r ++ ")"

-- a top-level operator that hides the Prelude's
(/=) :: Eq a => a -> a -> Bool
x /= y = x == y

main :: IO ()
main = do
  print (let (<) a b = a > b in (1::Int) < 2)
  print (let describe x = "local " ++ show (x == x) in describe True)
  print [1 == (1::Integer), 2 < (3::Integer), show (5::Int) == "5", compare (2::Int) 3 == LT]
  print ((3::Int) /= 3, Red /= Blue)
  print (Red < Blue, maximum [Green, Red], show Blue, [Red ..])
  print (Node (Node Leaf 1 Leaf) 2 Leaf)
  print (tiny :: Int, describe (tiny :: Int), describe True, sizeOf True)
  print (unbox (Pair 'a' 'b'), total (Pair 3 (4::Integer)), total (Pair 1 (2::Int)))
  print (fromInteger 12 + (1::Integer), 10 `div` (3::Integer), 2 ^ (20::Int) :: Integer)
  print (case (5::Integer) of { 5 -> "five"; _ -> "other" })
