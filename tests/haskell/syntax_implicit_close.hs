-- Implicit blocks that end where the enclosing construct needs them to:
-- a case block closed by the next guard of its equation, a do block closed
-- by "else", a case in parentheses followed by an operator, a let closed by
-- "in" on one line, a case in a lambda in a let of a do block, and a let in
-- a list comprehension closed by the comma.
module Main where

f :: Int -> String
f x | x > 0 = case x of
        1 -> a
        _ -> b
    | otherwise = c
  where a = "one"
        b = "many"
        c = "none"

g :: Bool -> IO ()
g t = if t then do putStrLn "yes"; putStrLn "twice" else do putStrLn "no"

h :: Maybe Int -> Int
h m = (case m of Just v -> v; Nothing -> 0) + 1

main :: IO ()
main = do
  mapM_ (putStrLn . f) [1, 2, 0]
  g True
  g False
  print (h (Just 4), h Nothing)
  (do putStr "in "; putStrLn "parens")
  print (id (let a = 1; b = 2 in a + b))
  let k = \y -> case y of
        0 -> "zero"
        _ -> "nonzero"
  putStrLn (k 0 ++ " " ++ k 1)
  print [ v | Just v <- [Just 1, Nothing], let w = v, w > 0 ]
  print (3 `seq` 4)
  let r = if h Nothing > 0 then "pos" else "nonpos" in putStrLn r
  case h Nothing of
    1 -> putStrLn "one"
    _ -> putStrLn "other"
  putStrLn "after case"
