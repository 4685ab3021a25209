module Main where

-- Stepping through enumerations with succ and pred up to their ends: each
-- step inside the bounds works, and the step past the last Ordering stops
-- the program with the error Haskell gives.

shift :: Int -> Char -> Char
shift 0 c = c
shift n c = if n > 0 then shift (n - 1) (succ c) else shift (n + 1) (pred c)

later :: Int -> Ordering -> Ordering
later n o = iterate succ o !! n

main :: IO ()
main = do
  print (map (shift 1) "HAL", map (shift (-1)) "IBM")
  print (succ False, pred True, succ LT, pred GT, [succ EQ], succ '\0', pred '\255')
  print (takeWhile (/= '\255') (iterate succ '\250'), map (shift 3) "\250\251\252")
  print (map (later 1) [LT, EQ], later 2 LT, [pred o | o <- [EQ ..]])
  print (later 2 EQ)
