-- A text adventure reading commands from stdin: a record of state updated
-- with field syntax, case on lists of words with guards, a where bound over
-- all alternatives, reads with a derived Read, and a qualified Data.Map.
module Main where

import qualified Data.Map as M
import Data.List (intercalate, sortBy)
import Data.Char (toLower, toUpper)

data Room = Hall | Kitchen | Cellar | Garden deriving (Show, Eq, Ord, Enum, Bounded)

data Dir = N | S | E | W deriving (Show, Eq, Read)

data Game = Game { room :: Room, inventory :: [String], items :: M.Map Room [String], moves :: Int }

exits :: Room -> [(Dir, Room)]
exits Hall    = [(N, Kitchen), (E, Garden)]
exits Kitchen = [(S, Hall), (W, Cellar)]
exits Cellar  = [(E, Kitchen)]
exits Garden  = [(W, Hall)]

describe :: Game -> String
describe g =
  let r = room g
      here = M.findWithDefault [] r (items g)
      ex = intercalate ", " [ show d | (d, _) <- exits r ]
  in "You are in the " ++ map toLower (show r) ++ "."
       ++ (if null here then "" else " You see: " ++ unwords here ++ ".")
       ++ " Exits: " ++ ex

step :: Game -> [String] -> (Game, String)
step g ws = case ws of
  ["go", d] -> case lookupDir d of
    Just r' -> (g { room = r', moves = moves g + 1 }, describe g { room = r' })
    Nothing -> (g, "You can't go that way.")
  ["take", it]
    | it `elem` here -> ( g { inventory = it : inventory g
                            , items = M.adjust (filter (/= it)) (room g) (items g) }
                        , "Taken: " ++ it )
    | otherwise -> (g, "No " ++ it ++ " here.")
  ["inventory"] -> (g, if null inv then "You carry nothing." else "You carry: " ++ unwords inv)
  ["look"] -> (g, describe g)
  _ -> (g, "I don't understand.")
  where
    here = M.findWithDefault [] (room g) (items g)
    inv = reverse (inventory g)
    lookupDir d = case reads (map toUpper d) of
      [(dir, "")] -> lookup dir (exits (room g))
      _ -> Nothing

loop :: Game -> [String] -> [String]
loop _ [] = ["Bye."]
loop g (l:ls)
  | l == "quit" = ["You quit after " ++ show (moves g) ++ " moves."]
  | otherwise =
      let (g', msg) = step g (words l)
      in ("> " ++ l) : msg : loop g' ls

main :: IO ()
main = do
  input <- getContents
  let start = Game { room = Hall, inventory = [], moves = 0
                   , items = M.fromList [(Kitchen, ["knife", "bread"]), (Cellar, ["lamp"])] }
  putStrLn (describe start)
  mapM_ putStrLn (loop start (lines input))
  print [minBound .. maxBound :: Room]
