module Main where

-- A string pattern means the Prelude's equality on lists, whatever the
-- module calls (==) or Eq.
import qualified Prelude as P
import Prelude (Bool (..), IO, Int, String, print)

(==) :: Int -> Int -> Bool
_ == _ = False

data Eq = Eq

greeting :: String -> Int
greeting "hi" = 1
greeting _ = 2

main :: IO ()
main = print (greeting "hi", greeting "ho", 3 == 3, [1, 2] P.== [1, 2 :: Int])
