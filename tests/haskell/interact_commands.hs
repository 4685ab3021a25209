module Main where

-- A command loop over interact: lazy input, stopping at quit.
import Data.Char (toUpper)

main :: IO ()
main = interact $ \s -> unlines (map respond (takeWhile (/= "quit") (lines s))) ++ "bye\n"
  where
    respond l = case words l of
      ["add", a, b] -> show (read a + read b :: Int)
      ("echo" : rest) -> unwords rest
      ["upper", w] -> map toUpper w
      [] -> "(empty)"
      _ -> "unknown: " ++ l
