-- Overlapping equations whose later rows have a variable where earlier
-- rows have constructors: each case on the table's first argument, with
-- what it returns and which positions it must leave unforced (undefined
-- there), including guards that fall through to the rows after them and
-- large bodies reached on several paths.
module Main where

data T = A | B Int | C T T | D
  deriving (Show)

-- A variable row between constructor rows, a guard falling through, and a
-- constructor that only the last rows cover.
f :: T -> T -> Int
f A _ = 1
f x A = 2
f (B n) y | n > 0 = 3
f (C A _) D = 4
f x (B m) | m > 10 = 5
          | m < 0 = 6
f (B n) _ = 7 + n
f _ _ = 8

-- A long body reached from several alternatives.
g :: Maybe Int -> [Int] -> Int
g Nothing _ = 0
g m (x : y : _) = sum [x, y, maybe 100 id m, length (show m), x * y, 1, 2, 3]
g (Just n) [] = n
g _ [z] = z

-- A guard that fails on every path of a spread row, and a wildcard row
-- that must not force its arguments.
h :: T -> Bool -> String
h (C _ _) True = "c"
h t b | b = "guard"
h D _ = "d"
h _ _ = "rest"

-- Not exhaustive, called only where it matches.
k :: T -> T -> Int
k A B{} = 1
k x D = 2

main :: IO ()
main = do
  print [ f A undefined, f (B undefined) A, f (C A undefined) D
        , f D (B 11), f (B (-5)) (B (-1)), f (B 0) (B 3), f (B 2) (C undefined undefined)
        , f (C A A) A, f (C D A) D, f D D, f (C B{} undefined) (B 20) ]
  print [ g Nothing undefined, g (Just 4) [5, 6, undefined], g (Just 1) [5, 6]
        , g (Just 9) [], g (Just undefined) [7], g Nothing [1, 2] ]
  print [ h (C undefined undefined) True, h A True, h D False, h (B undefined) False
        , h (C A A) False ]
  print (k A (B 1), k D D, k (C undefined undefined) D)
