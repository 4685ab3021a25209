module Main where

import Text.Printf (printf, hPrintf)
import System.IO (stderr, hPutStrLn, hSetBuffering, BufferMode(..), stdout, hFlush)
import qualified Data.Map as M
import Data.List (sortOn, foldl')
import Control.Monad (forM_, when)

-- A stock report laid out with printf: item codes with a fixed number of
-- digits, prices in cents shown as amounts, stock changes with signs, bit
-- flags in binary, and warnings written to standard error.

data Item = Item { code :: Int, label :: String, cents :: Int, stock :: Int, flags :: Int }

items :: [Item]
items =
  [ Item 7 "bolt" 15 1200 5, Item 42 "washer" 3 0 0, Item 311 "bracket" 1249 17 2
  , Item 1024 "hinge (large, brass)" 899 (-3) 7, Item 5 "nut" 9 640 1 ]

money :: Int -> String
money c = printf "%s%d.%02d" (if c < 0 then "-" else "") (abs c `div` 100) (abs c `mod` 100)

changes :: [(Int, Int)]
changes = [(7, -200), (42, 500), (1024, 10), (7, -1000), (999, 4), (5, -640)]

main :: IO ()
main = do
  hSetBuffering stdout LineBuffering
  printf "%-6s %-12s %9s %6s %5s %s\n" "code" "item" "price" "stock" "flags" "id"
  forM_ items $ \(Item c l p s f) ->
    printf "%06d %-12.12s %9s %6d %5.3b %#x/%#o/%X\n" c l (money p) s f c c (c * 255)
  let value = sum [cents i * max 0 (stock i) | i <- items]
  printf "stock value: %s (%d items, %.1f%% of them out)\n" (money value) (length items)
    (fromIntegral (100 * length [i | i <- items, stock i <= 0]) / fromIntegral (length items) :: Double)
  -- precisions on whole numbers: the least number of digits, with no zero padding
  forM_ [(0 :: Int, 5 :: Int), (0, 0), (7, 3), (-7, 3), (123456, 2)] $ \(n, p) ->
    printf "[%*.*d] [%-8.*d] [%08.*d] [%+.*d] [%08d]\n" (8 :: Int) p n p n p n p n n
  -- stock changes applied to a map, unknown codes reported on standard error
  let levels0 = M.fromList [(code i, stock i) | i <- items]
  levels <- foldlM' levels0 changes $ \m (c, d) ->
    if M.member c m
      then do
        printf "%5d %+6d -> %d\n" c d (M.findWithDefault 0 c m + d)
        return (M.adjust (+ d) c m)
      else do
        hPrintf stderr "unknown item %d\n" c
        return m
  forM_ (sortOn snd (M.toList levels)) $ \(c, s) -> do
    let name = maybe "?" label (lookup c [(code i, i) | i <- items])
    when (s <= 0) (hPutStrLn stderr ("reorder " ++ name))
    printf "%-22s|%6d|%s\n" (take 20 name) s (replicate (min 20 (max 0 s `div` 100)) '#')
  hFlush stdout
  let report = concatMap (\(c, s) -> printf "%d:%d;" c s) (M.toList levels) :: String
  putStrLn report
  printf "%c%c%c %5c|%-5c|\n" 'a' 'b' 'c' 'x' 'y'
  printf "%s %v %v %5s|%-6s|%.3s\n" (show (M.size levels)) (3 :: Int) "v" "ab" "cd" "abcdef"
  printf "%d%% done, %i left, %u total\n" (75 :: Int) (25 :: Int) (100 :: Int)
  where
    foldlM' z xs f = foldl' (\acc x -> acc >>= \m -> f m x) (return z) xs
