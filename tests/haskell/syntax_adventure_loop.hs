-- A text adventure's command loop: a prompt flushed before each line read,
-- rooms in a Map of records, commands matched on their words, and the end
-- of input seen by isEOF as well as a quit command.
module Main where
import System.IO
import qualified Data.Map as M
import Data.Char (toLower)

data Room = Room { desc :: String, exits :: M.Map String String }

world :: M.Map String Room
world = M.fromList
  [ ("hall", Room "A long hall." (M.fromList [("north", "library"), ("east", "kitchen")]))
  , ("library", Room "Dusty books." (M.fromList [("south", "hall")]))
  , ("kitchen", Room "Smells of bread." (M.fromList [("west", "hall")]))
  ]

loop :: String -> Int -> IO ()
loop here moves = do
  putStr (here ++ "> ")
  hFlush stdout
  eof <- isEOF
  if eof then putStrLn ("\nbye after " ++ show moves ++ " moves") else do
    cmd <- fmap (map toLower) getLine
    case words cmd of
      ["look"] -> putStrLn (desc (world M.! here)) >> loop here moves
      ["go", dir] -> case M.lookup dir (exits (world M.! here)) of
        Just there -> loop there (moves + 1)
        Nothing -> putStrLn "You can't go that way." >> loop here moves
      ["quit"] -> putStrLn ("bye after " ++ show moves ++ " moves")
      _ -> putStrLn ("I don't understand: " ++ cmd) >> loop here moves

main :: IO ()
main = hSetBuffering stdout NoBuffering >> loop "hall" 0
