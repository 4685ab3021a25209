-- Equations compiled together: overlapping equations over nested patterns,
-- guards that fall through to the next equation or alternative, literals,
-- as-patterns, records, newtypes and strings, each case checked for its
-- result and, with undefined where the matching equation must not look,
-- for what it forces.
module Main where

data Shape = Dot | Line Int | Box Shape Shape | Tag Char Shape

data Item = Item { name :: String, count :: Int, kept :: Bool }

newtype Wrap = Wrap Int

-- Overlapping equations: the rows for Box share one examination of the
-- argument and of its fields; guards fall through to the later rows.
describe :: Shape -> Shape -> String
describe Dot Dot = "two dots"
describe (Box (Line n) _) Dot | n > 10 = "long box"
describe (Box Dot s) _ = "dot box"
describe _ (Line m)
  | m > 5 = "line over 5"
  | m < 0 = "negative line"
describe (Box (Line 3) (Box _ _)) _ = "box of 3 and box"
describe (Tag 'x' _) _ = "tag x"
describe (Tag c (Line 0)) _ | c > 'm' = "late tag on zero"
describe (Box _ _) _ = "some box"
describe _ _ = "other"

-- Literals in the first column, a variable row between them.
digit :: Int -> Bool -> String
digit 0 _ = "zero"
digit 1 True = "one, true"
digit n False | n < 0 = "negative"
digit 1 _ = "one"
digit (-2) _ = "minus two"
digit _ _ = "many"

-- Strings and characters as patterns, with an as-pattern over the rest.
command :: String -> String
command "quit" = "bye"
command ('g' : 'o' : ' ' : place) = "going to " ++ place
command s@(c : _) | c == '#' = "comment " ++ show (length s)
command "" = "empty"
command (_ : "?") = "question"
command _ = "unknown"

-- Record patterns with some fields named, nested literals in them.
state :: Item -> String
state Item { count = 0 } = "none of " ++ "it"
state Item { kept = True, name = n } = "kept " ++ n
state (Item n c _) | c > 100 = "many " ++ n
state Item { name = "" } = "nameless"
state _ = "plain"

-- Matching a newtype's constructor forces nothing; matching its field
-- against a literal does.
unwrap :: Wrap -> Int -> Int
unwrap (Wrap _) 0 = 0
unwrap (Wrap 7) n = n
unwrap (Wrap k) n = k + n

-- The first column is a variable in the first row: the second column is
-- looked at before the first.
pick :: Maybe Int -> Maybe Int -> Int
pick _ (Just 0) = 0
pick (Just a) (Just b) = a + b
pick Nothing _ = -1
pick x Nothing = maybe (-2) negate x

-- Tuples nested in lists.
pairs :: [(Int, Int)] -> Int
pairs [] = 0
pairs ((0, _) : rest) = pairs rest
pairs ((a, b) : _) | a == b = 100
pairs [(a, _)] = a
pairs ((a, _) : (_, b) : _) = a * b

-- A case whose guarded alternatives fall through to later ones.
kind :: Shape -> String
kind s = case s of
  Line n | n > 100 -> "huge line"
         | even n -> "even line"
  Box Dot _ | False -> "never"
  Line 3 -> "line 3"
  Box a _ | small a -> "small box"
  Tag _ x -> "tag of " ++ kind x
  _ -> "rest"
  where
    small Dot = True
    small (Line n) = n < 2
    small _ = False

-- Guards over where bindings that only the first equation's rows see.
steps :: Int -> Int -> String
steps a b
  | d > 10 = "far"
  | d > 0 = "near"
  where
    d = a - b
steps a _ | a == 0 = "at zero"
steps _ _ = "behind"

-- The first row names its argument as an outer binding is named; the body
-- of the wildcard row means the outer one.
base :: Int
base = 5

shadow :: Int -> Bool -> Int
shadow base True = base * 2
shadow _ False = base

main :: IO ()
main = do
  putStrLn "describe:"
  mapM_ (putStrLn . ("  " ++))
    [ describe Dot Dot
    , describe (Box (Line 20) undefined) Dot
    , describe (Box (Line 2) Dot) Dot
    , describe (Box Dot undefined) undefined
    , describe Dot (Line 9)
    , describe (Line 1) (Line (-3))
    , describe (Box (Line 3) (Box undefined undefined)) (Line 2)
    , describe (Box (Line 3) Dot) (Line 2)
    , describe (Tag 'x' undefined) (Line 1)
    , describe (Tag 'z' (Line 0)) Dot
    , describe (Tag 'a' (Line 0)) Dot
    , describe (Box (Line 4) undefined) Dot
    , describe (Line 1) Dot
    ]
  putStrLn "digit:"
  mapM_ (putStrLn . ("  " ++))
    [digit 0 undefined, digit 1 True, digit (-5) False, digit 1 False, digit (-2) True, digit (-7) True, digit 9 False]
  putStrLn "command:"
  mapM_ (putStrLn . ("  " ++) . command) ["quit", "go home", "#abc", "", "x?", "qui", "quits", "go"]
  putStrLn "state:"
  mapM_ (putStrLn . ("  " ++) . state)
    [ Item undefined 0 undefined
    , Item "box" 3 True
    , Item "pile" 200 False
    , Item "" 5 False
    , Item "one" 1 False
    ]
  putStrLn "unwrap:"
  print [unwrap undefined 0, unwrap (Wrap 7) 5, unwrap (Wrap 2) 5]
  putStrLn "pick:"
  print [pick undefined (Just 0), pick (Just 2) (Just 3), pick Nothing (Just 3), pick Nothing Nothing, pick (Just 4) Nothing]
  putStrLn "pairs:"
  print [pairs [], pairs [(0, undefined), (2, 2)], pairs [(3, 4)], pairs [(3, 4), (undefined, 5)], pairs [(0, 1), (0, 2)]]
  putStrLn "kind:"
  mapM_ (putStrLn . ("  " ++) . kind)
    [Line 200, Line 4, Line 3, Line 5, Box Dot undefined, Box (Line 1) undefined, Box (Line 5) Dot, Tag undefined (Line 8), Dot]
  putStrLn "steps:"
  print [steps 20 1, steps 3 1, steps 0 5, steps 1 5]
  putStrLn "shadow:"
  print [shadow 1 True, shadow 1 False]
