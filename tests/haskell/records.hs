-- Records: construction with fields in any order, selectors, update of one
-- and of several fields, field patterns, records with several constructors,
-- and a selector applied to the wrong constructor at the end (a runtime error).
module Main where

data Point = Point { px :: Int, py :: Int } deriving (Show, Eq)

data Item = Book { title :: String, pages :: Int }
          | Disc { title :: String, minutes :: Int }
          deriving Show

data Config = Config { verbose :: Bool, level :: Int, tag :: String } deriving Show

defaultConfig :: Config
defaultConfig = Config { verbose = False, level = 1, tag = "none" }

norm1 :: Point -> Int
norm1 (Point { px = x, py = y }) = abs x + abs y

isBook :: Item -> Bool
isBook (Book {}) = True
isBook _ = False

move :: Int -> Point -> Point
move d p = p { px = px p + d }

main :: IO ()
main = do
  let p = Point { py = 2, px = 1 }
  print p
  print (px p, py p, norm1 (Point (-3) 4))
  print (move 10 p, p)
  let c = defaultConfig { level = 3, tag = "x" }
  print c
  print (verbose c, level (c { verbose = True }))
  let items = [Book "Dune" 412, Disc { minutes = 60, title = "Kind" }]
  mapM_ (putStrLn . title) items
  print (map isBook items)
  print (pages (head items))
  print (minutes (head items))
