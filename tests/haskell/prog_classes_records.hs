module Main where

import Data.List (sortBy, maximumBy)
import Data.Ord (comparing)

data Dept = Sales | Eng | Ops deriving (Show, Read, Eq, Ord, Enum, Bounded)

data Employee = Employee
  { name :: String
  , age :: Int
  , dept :: Dept
  , salary :: Int
  , manager :: Maybe String
  } deriving (Show, Read, Eq, Ord)

data Point = Point { px, py :: Int } deriving (Show, Read, Eq, Ord)

data Shape = Circle { center :: Point, radius :: Int }
           | Rect { corner :: Point, width, height :: Int }
           deriving (Show, Eq)

-- infix constructors, derived and by hand
infixr 5 :+:
data Expr = Lit Int | Expr :+: Expr | Neg Expr | Expr :*: Expr deriving (Show, Eq)
infixl 6 :*:

data Complex = Int :+ Int deriving (Show, Read, Eq)
infix 6 :+

data Temp = Temp Int

instance Show Temp where
  showsPrec d (Temp n) = showParen (d > 10) (showString "Temp " . showsPrec 11 n)

data Op = Plus | Times deriving Eq
data E = Num Int | Bin Op E E | Minus E

instance Show E where
  showsPrec d (Num n) = showsPrec d n
  showsPrec d (Bin Plus a b) = showParen (d > 6) (showsPrec 6 a . showString " + " . showsPrec 7 b)
  showsPrec d (Bin Times a b) = showParen (d > 7) (showsPrec 7 a . showString " * " . showsPrec 8 b)
  showsPrec d (Minus e) = showParen (d > 9) (showString "-" . showsPrec 10 e)

staff :: [Employee]
staff =
  [ Employee { name = "ann", age = 41, dept = Eng, salary = 120, manager = Nothing }
  , Employee { name = "bob", age = 29, dept = Sales, salary = 70, manager = Just "ann" }
  , Employee "cid" 35 Eng 95 (Just "ann")
  , Employee { age = 52, name = "dee", dept = Ops, salary = 88, manager = Nothing }
  ]

raise :: Int -> Employee -> Employee
raise pct e = e { salary = salary e + salary e * pct `div` 100 }

move :: Dept -> Employee -> Employee
move d e@Employee { dept = old } | old == d = e
                                 | otherwise = e { dept = d, manager = Nothing }

isEng :: Employee -> Bool
isEng Employee { dept = Eng } = True
isEng _ = False

area :: Shape -> Int
area Circle { radius = r } = 3 * r * r
area (Rect _ w h) = w * h

shift :: Int -> Shape -> Shape
shift d s = s' where
  s' = case s of
         Circle {} -> s { center = mv (center s) }
         Rect {} -> s { corner = mv (corner s) }
  mv p = p { px = px p + d, py = py p - d }

main :: IO ()
main = do
  mapM_ print (take 2 staff)
  print (map name (filter isEng staff))
  print (map (salary . raise 10) staff)
  print (move Ops (staff !! 1))
  print (move Sales (staff !! 1) == staff !! 1)
  print (name (maximumBy (comparing salary) staff))
  print (map name (sortBy (comparing age) staff))
  print (maximum staff < head staff, minimum (map dept staff))
  let e = read "Employee { name = \"eve\", age = 23, dept = Ops, salary = 60, manager = Just \"dee\" }" :: Employee
  print e
  print (read (show (staff !! 2)) == staff !! 2)
  print (read " Point {px = -3, py = 4}" :: Point)
  print (Point (-1) (-2), Point { px = 5, py = -6 })
  print [Circle (Point 0 0) 2, Rect { corner = Point 1 1, width = 3, height = -4 }]
  print (map area [Circle (Point 0 0) 2, Rect (Point 1 1) 3 4])
  print (shift 2 (Circle (Point 0 0) 1), shift 1 (Rect (Point 1 1) 2 2))
  print (Lit 1 :+: Lit 2 :+: Neg (Lit (-3)))
  print ((Lit 1 :*: Lit 2) :*: Lit 3, Lit 1 :*: (Lit 2 :*: Lit 3))
  print (Neg (Lit 1 :+: Lit 2) :*: Lit 4)
  print (3 :+ (-4), Just (1 :+ 2), [(-1) :+ 0])
  print (read "(-5) :+ 7" :: Complex, read "Just (2 :+ 3)" :: Maybe Complex)
  print (Temp 3, Just (Temp (-2)), [Temp 0])
  print (Bin Times (Bin Plus (Num 1) (Num 2)) (Minus (Num 3)))
  print (Bin Plus (Num 1) (Bin Plus (Num (-2)) (Num 3)), Just (Minus (Num (-1))))
  print ([minBound .. maxBound] :: [Dept], read "[Eng,Ops]" :: [Dept])
  print (reads "Sales rest" :: [(Dept, String)])
  print ((read "( 3 , Eng )") :: (Int, Dept))
