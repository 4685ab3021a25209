module Main where

import qualified Data.Map as Map
import qualified Data.Set as Set
import Data.Char (isSpace)
import Data.List (sortOn)

-- A game's state written out with show and read back with read, as a
-- program saves and loads its data: records with negative fields, nested
-- Maybe and Either, infix constructors with fixities, lists of tuples,
-- strings with escapes, maps and sets, and reads used to parse commands
-- with leftovers.

infixr 5 :>
data Path = End | Int :> Path deriving (Show, Read, Eq)

infixl 6 :+
data Expr = Lit Int | Expr :+ Expr | Neg Expr deriving (Show, Read, Eq)

data Kind = Warrior | Mage | Rogue deriving (Show, Read, Eq, Ord, Enum, Bounded)

data Pos = Pos { px :: Int, py :: Int } deriving (Show, Read, Eq, Ord)

data Hero = Hero
  { heroName :: String
  , kind :: Kind
  , pos :: Pos
  , hp :: Int
  , items :: [(String, Int)]
  , quest :: Maybe (Either String Int)
  } deriving (Show, Read, Eq)

data Command = Move Int Int | Say String | Rest | Give String Int deriving (Show, Read)

newtype Gold = Gold Int deriving (Show, Read, Eq, Ord)

heroes :: [Hero]
heroes =
  [ Hero "Ann \"the Bold\"" Warrior (Pos (-3) 4) 17 [("sword", 1), ("potion", -2)] (Just (Left "find\tthe key"))
  , Hero "Bo\\b" Mage (Pos 0 (-12)) (-1) [] Nothing
  , Hero "Cy\n" Rogue (Pos 5 5) 9 [("dagger", 2)] (Just (Right (-40))) ]

apply :: Hero -> Command -> Hero
apply h (Move dx dy) = h { pos = Pos (px (pos h) + dx) (py (pos h) + dy) }
apply h (Say _) = h
apply h Rest = h { hp = hp h + 5 }
apply h (Give it n) = h { items = sortOn fst (Map.toList (Map.insertWith (+) it n (Map.fromList (items h)))) }

-- Commands one per line; what read cannot take is reported with its text.
parseCommand :: String -> Either String Command
parseCommand s = case reads s of
  [(c, rest)] | all isSpace rest -> Right c
  [(_, rest)] -> Left ("trailing " ++ show rest)
  _ -> Left ("cannot read " ++ show s)

main :: IO ()
main = do
  let saved = show heroes
  putStrLn saved
  let loaded = read saved :: [Hero]
  print (loaded == heroes, map heroName loaded)
  mapM_ print heroes
  let script = ["Move 2 (-3)", "Say \"hi there\"", " Rest ", "Give \"potion\" 3", "Give \"gem\" (-1)", "Jump", "Move 1", "Rest now"]
      parsed = map parseCommand script
  mapM_ print parsed
  let final = foldl apply (head heroes) [c | Right c <- parsed]
  print final
  print (read (show final) == final)
  print (1 :> 2 :> (-3) :> End, Lit 1 :+ Lit (-2) :+ Neg (Lit 3), Lit 1 :+ (Lit 2 :+ Lit 3))
  print (read "1 :> (2 :> End)" :: Path, read "(Lit 1 :+ Lit 2) :+ Neg (Lit (-4))" :: Expr)
  print (read (show (Neg (Lit (-1) :+ Lit 2))) :: Expr)
  print ([minBound .. maxBound :: Kind], read "[Mage,Rogue]" :: [Kind], (reads :: ReadS Kind) "Warrior!")
  print (Gold (-5), read "Gold (-5)" :: Gold, read " ( Gold 7 ) " :: Gold, compare (Gold 3) (Gold (-3)))
  print (reads "Pos {px = 1, py = -2} tail" :: [(Pos, String)])
  print (read "Pos{px=3,py=4}" :: Pos, read "(Pos {px = -1, py = 0})" :: Pos)
  print ((reads :: ReadS Int) "", (reads :: ReadS Int) "  42  ", (reads :: ReadS (Maybe Int)) "Just 5 x", (reads :: ReadS [Int]) "[1,2")
  print (read "(\"a\",'b',-1,[Nothing,Just True])" :: (String, Char, Int, [Maybe Bool]))
  print (show "tab\there", show '\t', show "\1\&2", show "\SOH", show "\SO\&H", show 'x', show "quote\"s")
  print (read "\"\\SO\\&H\\1\\&2\\\"\"" :: String, read "'\\''" :: Char, read "'\\n'" :: Char)
  print (Map.fromList [(Pos 1 2, "a"), (Pos (-1) 0, "b")])
  print (read (show (Map.toList (Map.fromList [(k, fromEnum k) | k <- [Warrior ..]]))) :: [(Kind, Int)])
  let inventory = Map.fromList [(heroName h, Map.fromList (items h)) | h <- heroes]
      visited = Set.fromList [pos h | h <- heroes]
  print (read (show inventory) == inventory, read (show visited) == visited)
  print (read "Just (fromList [(2,'b'),(1,'a'),(2,'c')])" :: Maybe (Map.Map Int Char))
  print (read " ( fromList [ ] ) " :: Set.Set Int, (reads :: ReadS (Set.Set Kind)) "fromList [Rogue,Mage] rest")
