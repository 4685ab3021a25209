-- The layout rule in a do block: a let of several bindings with operators
-- beginning continuation lines, if/then/else over lines with do in both
-- branches, a case whose alternatives have guards and a nested do, explicit
-- braces and semicolons, let ... in inside do, a where nested in a where.
module Main (main) where
import Data.List (sortBy, groupBy)
import Data.Char (isUpper)

data Entry = Entry { name :: String, amount :: Int }

summarize :: [Entry] -> String
summarize es = header ++ body ++ footer
  where header = "count " ++ show (length es) ++ "\n"
        body = concatMap line es
        line e
          | amount e < 0 = "  - " ++ name e ++ " " ++ show (negate (amount e)) ++ "\n"
          | otherwise    = "  + " ++ name e ++ " " ++ show (amount e) ++ "\n"
        footer = "total " ++ show total
          where total = sum
                          (map amount es)

process :: Int -> IO Int
process n = do
  let a = n * 2
      b = a
        + 1
        - 3
  if a > 10
    then do
      putStrLn ("big " ++ show a)
      return b
    else if a > 4 then return (b * 10)
    else do putStrLn "small"
            return 0

weird :: Int -> IO ()
weird n = do
  r <- case n of
    0 -> return "zero"
    k | k < 0 -> do
          let m = negate k
          return ("neg " ++ show m)
      | otherwise ->
          return "pos"
  putStrLn r
  let xs = [ y | y <- [1 .. n], odd y ]; total = sum xs
  print (xs, total)
  mapM_ (\i -> do { putStr (show i); putStr " " }) xs
  putStrLn ""
  let go 0 acc = acc
      go k acc = go (k - 1) (acc * 2)
    in print (go (abs n) 1)

main :: IO ()
main = do
  putStrLn (summarize [Entry "rent" (-500), Entry "pay" 2000, Entry { name = "gift", amount = 30 }])
  results <- mapM process [1, 3, 7]
  print results
  mapM_ weird [0, -4, 5]
  let val = let y = 3; z = 4 in y * z
  print val
  print (let a = 1; b = 2 in a + b, case Just 3 of Just q -> q; Nothing -> 0)
  print [ case c of 'a' -> 1; _ -> 0 | c <- "banana" ]
  print (sum [ x * y | (x, y) <- zip [1 ..] [4, 5, 6]
                     , x /= 2 ])
  if val > 10 then putStrLn "val is big" else putStrLn "val is small"
  let check x
        | x > 100 = "huge"
        | x > 10 = "large"
        | otherwise = "tiny"
  mapM_ (putStrLn . check) [5, 50, 500]
  print $ map (\x -> if x then 1 else 0) [True, False]
  print . length . filter isUpper $ "Hello World"
  where
    _unused = ()
