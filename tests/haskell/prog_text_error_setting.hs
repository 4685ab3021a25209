module Main where

import qualified Data.Map as M

-- Looks keys up in a table of settings; a missing one is the program's own
-- error call, with a message that names the key.

settings :: M.Map String Int
settings = M.fromList [("width", 40), ("height", 12)]

setting :: String -> Int
setting k = case M.lookup k settings of
  Just v -> v
  Nothing -> error ("missing setting: " ++ show k)

main :: IO ()
main = do
  putStrLn ("width " ++ show (setting "width"))
  putStrLn ("area " ++ show (setting "width" * setting "height"))
  putStrLn ("depth " ++ show (setting "depth"))
  putStrLn "not reached"
