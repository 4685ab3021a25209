module Main where

import Data.List (sortBy, groupBy, foldl', nub, partition, insertBy, deleteBy, maximumBy, minimumBy,
                  isSubsequenceOf, deleteFirstsBy, scanl', iterate', singleton, find, findIndex, elemIndices, lookup)
import Data.Ord (comparing, Down(..))
import Data.Monoid ((<>))
import Data.Function (on, (&))
import Data.Either (partitionEithers, lefts, rights, isLeft, isRight, either, fromLeft, fromRight)
import Data.Tuple (swap)
import Data.Maybe (fromMaybe, mapMaybe)
import Numeric (showHex, showOct, readHex, showSigned, showInt, readSigned, readDec, showIntAtBase, lexDigits)
import Data.Char (intToDigit, isDigit)
import Control.Monad (forM_, when, liftM3, mfilter)

-- A stock list: items, orders that may be refused, reports by category.

data Item = Item { sku :: String, category :: String, qty :: Int, price :: Int }
  deriving (Show, Eq)

stock :: [Item]
stock = [ Item "A100" "tools" 5 1200, Item "B200" "garden" 0 350, Item "A101" "tools" 12 800
        , Item "C300" "paint" 7 2100, Item "B201" "garden" 3 990, Item "C301" "paint" 1 450 ]

data Order = Order String Int deriving Show

parseOrder :: String -> Either String Order
parseOrder line = case words line of
  [s, n] | all isDigit n -> Right (Order s (read n))
  _ -> Left ("bad order line: " ++ show line)

fill :: [Item] -> Order -> Either String [Item]
fill items (Order s n) = case find ((== s) . sku) items of
  Nothing -> Left ("unknown item " ++ s)
  Just it
    | qty it < n -> Left ("only " ++ show (qty it) ++ " of " ++ s)
    | otherwise -> Right [if sku i == s then i { qty = qty i - n } else i | i <- items]

money :: Int -> String
money cents = showSigned (\c -> showInt (c `div` 100) . showChar '.' . pad (c `mod` 100)) 0 cents ""
  where pad c = if c < 10 then showChar '0' . showInt c else showInt c

main :: IO ()
main = do
  let byCat = groupBy ((==) `on` category) (sortBy (comparing category) stock)
  forM_ byCat $ \grp -> do
    let cat = category (head grp)
        value = sum [qty i * price i | i <- grp]
    putStrLn (cat ++ ": " ++ show (length grp) ++ " items, worth " ++ money value)
  let (parsed, orders) = (map parseOrder ["A100 2", "Z9 1", "C300 9", "oops", "B201 3", "A101 x"], rights parsed)
  print (lefts parsed)
  print (partitionEithers [Left 'a', Right 1, Left 'b', Right (2 :: Int)])
  print (map isLeft parsed, length (filter isRight parsed), fromLeft "" (head parsed), fromRight 0 (Right 5 :: Either String Int))
  let step (items, log') o = case fill items o of
        Left err -> (items, log' ++ [err])
        Right items' -> (items', log')
      (final, refused) = foldl' step (stock, []) orders
  mapM_ putStrLn refused
  print [(sku i, qty i) | i <- final]
  print (map sku (sortBy (comparing (Down . price)) stock))
  print (map sku (sortBy (comparing Down `on` qty) stock), Down 3 < Down 4, compare (Down 'a') (Down 'b'))
  print (sortBy (comparing snd <> comparing fst) [(2, 'b'), (1, 'b'), (3, 'a')])
  print (sku (maximumBy (comparing price) stock), sku (minimumBy (comparing qty) stock))
  let (out, inStock) = partition ((== 0) . qty) final
  print (map sku out, map sku inStock)
  print (map swap [(1, 'x'), (2, 'y')], [1, 2, 3] & map (* 2) & sum)
  print (nub (map category stock), mapMaybe (\s -> lookup s [(sku i, price i) | i <- stock]) ["C301", "Q", "A100"])
  print (map money [123456, 5, -250, 0, 99])
  print (showHex (255 :: Int) "", showOct (64 :: Int) "", showIntAtBase 2 intToDigit (37 :: Int) "", fst (head (readHex "1f" :: [(Int, String)])))
  print (readSigned readDec "-42 rest" :: [(Int, String)], readDec "17abc" :: [(Int, String)], lexDigits "2024-01")
  print (showSigned showInt 7 (-3 :: Int) "", showsPrec 7 (Just (-3 :: Int)) "")
  print ("ace" `isSubsequenceOf` "abcde", "aec" `isSubsequenceOf` "abcde", deleteFirstsBy (==) [1, 2, 3, 2, 1] [2, 1 :: Int])
  print (scanl' (+) 0 [1, 2, 3 :: Int], take 5 (iterate' (* 3) (1 :: Int)), singleton 'z')
  print (insertBy (comparing negate) 3 [5, 4, 2, 1 :: Int], deleteBy (\a b -> a == b + 1) 3 [1, 2, 3 :: Int])
  print (findIndex (> 3) [1, 5, 2, 7 :: Int], elemIndices 'a' "banana", liftM3 (,,) (Just 1) (Just 'b') (Just "c"))
  print (mfilter even (Just (4 :: Int)), mfilter even (Just (3 :: Int)), mfilter (> 'b') "abcd")
  when (null refused) (putStrLn "all orders filled")
