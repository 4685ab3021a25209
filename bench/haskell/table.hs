-- Relational work over a table of 2,500 rows, each an association list of
-- field names and values, which stays live from the first query to the last:
-- selections, projections, grouping, a sort, a merge join of the table with
-- itself and with a small table, and an update compared with the original.
module Main where

import Data.List (sortBy, groupBy, foldl')

data Value = I Int | S String deriving (Eq, Ord, Show)

type Row = [(String, Value)]

type Table = [Row]

field :: String -> Row -> Value
field name row = case lookup name row of
  Just v -> v
  Nothing -> error ("no field " ++ name)

int :: String -> Row -> Int
int name row = case field name row of
  I n -> n
  S _ -> error ("not a number: " ++ name)

str :: String -> Row -> String
str name row = case field name row of
  S s -> s
  I _ -> error ("not a string: " ++ name)

firstNames, departments :: [String]
firstNames = ["ada", "bo", "cyd", "dee", "eli", "fay", "gus", "hal", "ivy", "jo", "kit", "lou", "max"]
departments = ["ops", "dev", "sales", "legal", "lab", "hr", "ship"]

-- Row k: its manager is row k `div` 6 (row 0 its own), its pay pseudo-random.
employees :: Int -> Table
employees n = [row k r | (k, r) <- zip [0 .. n - 1] (tail (iterate next 2027))]
  where
    next x = (x * 1021 + 7919) `mod` 1048576
    row k r =
      [ ("id", I k),
        ("name", S (firstNames !! (r `div` 32 `mod` length firstNames))),
        ("dept", S (departments !! (r `div` 512 `mod` length departments))),
        ("pay", I (1000 + r `mod` 4000)),
        ("boss", I (k `div` 6))
      ]

sites :: Table
sites = [[("dept", S d), ("site", S s)] | (d, s) <- zip departments (cycle ["north", "south", "east"])]

select :: (Row -> Bool) -> Table -> Table
select = filter

project :: [String] -> Table -> Table
project names = map (\row -> [(f, field f row) | f <- names])

orderBy :: (Row -> Row -> Ordering) -> Table -> Table
orderBy = sortBy

-- Groups of rows with equal keys, as (key, rows).
groupOn :: String -> Table -> [(Value, Table)]
groupOn name t =
  map (\g -> (field name (head g), g)) (groupBy (\a b -> field name a == field name b) (orderBy (\a b -> compare (field name a) (field name b)) t))

-- The rows of both tables whose fields agree, by sorting both and merging;
-- the right rows' fields are renamed with a prefix.
joinOn :: String -> String -> String -> Table -> Table -> Table
joinOn leftKey rightKey prefix left right = merge (sorted leftKey left) (groupOn rightKey right)
  where
    sorted k = orderBy (\a b -> compare (field k a) (field k b))
    merge [] _ = []
    merge _ [] = []
    merge ls@(l : lt) rs@((k, group) : rt) = case compare (field leftKey l) k of
      LT -> merge lt rs
      GT -> merge ls rt
      EQ -> [l ++ [(prefix ++ f, v) | (f, v) <- r] | r <- group] ++ merge lt rs

summary :: Table -> [(String, Int, Int, Int)]
summary t = [(show' k, length g, sum (map (int "pay") g), maximum' (map (int "pay") g)) | (k, g) <- groupOn "dept" t]
  where
    show' (S s) = s
    show' v = show v
    maximum' = foldl' max 0

main :: IO ()
main = do
  let staff = employees 2500
  print (length staff, sum (map (int "pay") staff))
  mapM_ print (summary staff)
  -- The best paid, with ties by id.
  let best = take 5 (orderBy (\a b -> compare (int "pay" b, int "id" a) (int "pay" a, int "id" b)) staff)
  print (project ["id", "name", "pay"] best)
  -- Everyone with their manager, and who earns more than theirs.
  let withBoss = joinOn "boss" "id" "boss." staff staff
  print (length withBoss, length (select (\r -> int "pay" r > int "boss.pay" r) withBoss))
  -- Staff per site.
  let placed = joinOn "dept" "dept" "at." staff sites
  print [(s, length g) | (S s, g) <- groupOn "at.site" placed]
  -- A tenth more for ops; the original table is still there to compare.
  let raised = map (\r -> if field "dept" r == S "ops" then [(f, if f == "pay" then I (int "pay" r * 11 `div` 10) else v) | (f, v) <- r] else r) staff
      changed = length (filter id (zipWith (/=) staff raised))
  print (changed, sum (map (int "pay") raised) - sum (map (int "pay") staff))
  print (length (select (\r -> str "name" r == "ada" && int "pay" r < 2000) staff))
