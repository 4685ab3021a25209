module Text.Table (Column(..), Align(..), render) where

import Data.List (transpose)

data Align = Left' | Right' deriving (Eq, Show)

data Column = Column { title :: String, align :: Align } deriving Show

pad :: Align -> Int -> String -> String
pad Left' n s = s ++ replicate (n - length s) ' '
pad Right' n s = replicate (n - length s) ' ' ++ s

-- A line end inside a cell is shown as a visible mark.
flat :: String -> String
flat = concatMap (\c -> if c == '\n' then "\\n" else [c])

render :: [Column] -> [[String]] -> [String]
render cols rows = header : rule : map line cells
  where
    cells = map (map flat) rows
    widths = [ maximum (length (title c) : map length col)
             | (c, col) <- zip cols (transpose (cells ++ [map (const "") cols])) ]
    line r = unwords [ pad (align c) w x | (c, w, x) <- zip3 cols widths r ]
    header = unwords [ pad (align c) w (title c) | (c, w) <- zip cols widths ]
    rule = unwords [ replicate w '-' | w <- widths ]
