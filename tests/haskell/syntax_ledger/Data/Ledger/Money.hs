module Data.Ledger.Money (showMoney, parseMoney, (.:)) where

import Data.Char (isDigit)

infixr 9 .:
(.:) :: (c -> d) -> (a -> b -> c) -> a -> b -> d
(f .: g) x y = f (g x y)

-- Cents as "d.cc", with a sign.
showMoney :: Int -> String
showMoney n
  | n < 0 = '-' : showMoney (negate n)
  | otherwise = show (n `div` 100) ++ "." ++ pad (n `mod` 100)
  where pad k | k < 10 = '0' : show k
              | otherwise = show k

parseMoney :: String -> Maybe Int
parseMoney s = case break (== '.') s of
  (whole, '.' : [a, b])
    | all isDigit (whole ++ [a, b]) && not (null whole) -> Just (read whole * 100 + read [a, b])
  (whole, "")
    | all isDigit whole && not (null whole) -> Just (read whole * 100)
  _ -> Nothing
