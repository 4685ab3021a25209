module Main where

import Text.Printf
import System.IO
import Control.Monad (forM_)

-- Reports laid out with printf: aligned columns, zero padding, signs,
-- hexadecimal, strings built with printf, and output through a handle.

data Employee = Employee String String Int Int

staff :: [Employee]
staff = [ Employee "Ada" "engineering" 5400 12, Employee "Grace" "research" 6100 30
        , Employee "Linus" "operations" 4250 3, Employee "Barbara" "engineering" 5875 21 ]

main :: IO ()
main = do
  printf "%-8s|%-12s|%7s|%5s\n" "name" "department" "salary" "years"
  printf "%s\n" (replicate 35 '-')
  forM_ staff $ \(Employee n d s y) -> printf "%-8s|%-12s|%7d|%5d\n" n d s y
  let total = sum [s | Employee _ _ s _ <- staff]
  printf "%-21s|%7d|\n" "total" total
  printf "average %d, %d%% of %d\n" (total `div` length staff) (50 :: Int) (200 :: Int)
  printf "[%5d] [%-5d] [%05d] [%+d] [%+d] [% d] [%d]\n" (42 :: Int) (42 :: Int) (-42 :: Int) (7 :: Int) (-7 :: Int) (9 :: Int) (0 :: Int)
  printf "[%x] [%X] [%o] [%#x] [%#o] [%b] [%08X]\n" (255 :: Int) (48879 :: Int) (8 :: Int) (255 :: Int) (8 :: Int) (10 :: Int) (3054 :: Int)
  printf "[%s] [%10s] [%-10s] [%.3s] [%c] [%3c] [%-3c]\n" "hi" "right" "left" "truncated" 'z' 'q' 'r'
  printf "[%*d] [%-*d] [%.*s] [%i] [%u] [%v] [%v]\n" (6 :: Int) (12 :: Int) (4 :: Int) (1 :: Int) (2 :: Int) "abcdef" (9 :: Int) (3 :: Int) (5 :: Int) "v"
  printf "[%.2f] [%8.3f] [%-7.1f] [%.0f] [%e] [%.2e] [%g] [%g]\n" (3 :: Double) (1234 :: Double) (5 :: Double) (7 :: Double) (1234 :: Double) (5 :: Double) (3 :: Double) (10000000 :: Double)
  printf "%d %d %s\n" (123456789 :: Integer) (-5 :: Integer) (show [1, 2, 3 :: Int])
  let line = printf "%s has %d item%s" "cart" (3 :: Int) "s" :: String
  putStrLn (line ++ " (" ++ show (length line) ++ " characters)")
  let cells = [printf "%3d" (i * j) | i <- [1 .. 4 :: Int], j <- [1 .. 4 :: Int]] :: [String]
  mapM_ putStrLn [concat (take 4 (drop (4 * r) cells)) | r <- [0 .. 3]]
  hPrintf stdout "%s and %d through a handle\n" "text" (1 :: Int)
  hPrintf stderr "a warning: %d\n" (2 :: Int)
  printf "no arguments at all\n"
  printf "100%%\n"
