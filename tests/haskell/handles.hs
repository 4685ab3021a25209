-- System.IO handles: a handle shown and compared, hGetLine, hGetChar and
-- hGetContents on one handle, withFile appending, IOMode and BufferMode
-- through their derived instances, the buffering calls that do nothing, a
-- few Control.Monad and qualified Data.List functions, and writing to a
-- handle opened for reading, which ends the program with an IO error.
module Main where
import System.IO
import qualified Data.List as L
import Data.Char (isUpper, isPunctuation)
import Control.Monad (forM_, foldM, when, zipWithM_, mplus, mzero, guard, msum)
main :: IO ()
main = do
  h <- openFile "handles-a.txt" WriteMode
  hPutStr h "one\ntwo\n"
  print h
  print (h == h, stdout == stderr)
  hClose h
  r <- openFile "handles-a.txt" ReadMode
  a <- hGetLine r
  b <- hGetChar r
  c <- hGetContents r
  print (a, b, c)
  hClose r
  withFile "handles-a.txt" AppendMode (\k -> hPutStrLn k "three")
  s <- readFile "handles-a.txt"
  print (lines s)
  print (L.sort (words "b a c"), L.nub "aabbc", L.group "aab", filter isUpper "aBcD", isPunctuation '!')
  print [ReadMode ..]
  print (read "BlockBuffering (Just 3)" :: BufferMode)
  hSetBuffering stdout NoBuffering
  hFlush stdout
  n <- foldM (\acc x -> return (acc + x)) 0 [1 .. 10 :: Int]
  print n
  zipWithM_ (\i x -> putStrLn (show i ++ "=" ++ x)) [1 :: Int ..] ["a", "b"]
  print (msum [Nothing, Just 3], (mzero :: Maybe Int), [1, 2] `mplus` [3 :: Int])
  w <- openFile "handles-a.txt" ReadMode
  hPutStrLn w "should fail"
  putStrLn "not reached"
