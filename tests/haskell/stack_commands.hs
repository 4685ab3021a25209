module Main where

-- Reading numbers and derived Read commands from standard input, printf, a local operator chain.

import Data.List (sort)
import qualified Data.Map.Strict as M
import Text.Printf (printf)

data V2 = V2 Int Int deriving (Show, Eq, Ord)

instance Num V2 where
  V2 a b + V2 c d = V2 (a + c) (b + d)
  V2 a b * V2 c d = V2 (a * c) (b * d)
  abs (V2 a b) = V2 (abs a) (abs b)
  signum (V2 a b) = V2 (signum a) (signum b)
  fromInteger n = V2 (fromInteger n) (fromInteger n)
  negate (V2 a b) = V2 (negate a) (negate b)

infixr 5 +++
(+++) :: [a] -> [a] -> [a]
xs +++ ys = foldr (:) ys xs

infixl 6 |>
(|>) :: a -> (a -> b) -> b
x |> f = f x

data Cmd = Push Int | Pop | AddC | MulC | Dup deriving (Show, Read)

run :: [Cmd] -> [Int] -> Either String [Int]
run [] st = Right st
run (c : cs) st = step c st >>= run cs
  where
    step (Push n) s = Right (n : s)
    step Pop (_ : s) = Right s
    step AddC (a : b : s) = Right (a + b : s)
    step MulC (a : b : s) = Right (a * b : s)
    step Dup (a : s) = Right (a : a : s)
    step cmd s = Left ("cannot " ++ show cmd ++ " on " ++ show s)

pad :: Int -> String -> String
pad n s = replicate (n - length s) ' ' ++ s

main :: IO ()
main = do
  n <- readLn :: IO Int
  xs <- fmap (map read . words) getLine :: IO [Int]
  printf "n=%d sum=%d max=%d\n" n (sum xs) (maximum xs)
  print (sort xs)
  rest <- getContents
  let ls = lines rest
      cmds = map read (takeWhile (/= "end") ls) :: [Cmd]
  print cmds
  print (run cmds [])
  print (run [Push 1, AddC] [])
  let table = M.fromListWith (+) [(w, 1 :: Int) | l <- drop 1 (dropWhile (/= "end") ls), w <- words l]
  mapM_ (\(w, c) -> putStrLn (pad 8 w ++ pad 4 (show c))) (M.toList table)
  print (V2 1 2 + 3, V2 2 3 * V2 4 5 - V2 1 1, negate (V2 1 (-1)))
  print ([1, 2] +++ [3] +++ [4, 5], 3 |> (+ 1) |> (* 2))
  printf "%5.2f|%-6s|%04d|%x|%c\n" (3 :: Double) "ab" (42 :: Int) (255 :: Int) 'z'
  let s = printf "%d-%d" (1 :: Int) (2 :: Int) :: String
  putStrLn s
