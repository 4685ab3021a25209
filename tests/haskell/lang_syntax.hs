-- Syntax in the corners: unary minus against ^ and mod, an infix data
-- constructor of a parameterised type with its fixity, backquoted
-- definitions with a fixity, operator methods defined infix, explicit
-- braces for let and case, if-then-else over lines inside do, local
-- functions with guards, and many Prelude list and text functions.
module Main where

data NE a = a :| [a] deriving (Show, Eq, Ord)
infixr 5 :|

toListNE :: NE a -> [a]
toListNE (x :| xs) = x : xs

x `plus` y = x + y
infixl 6 `plus`

data Vec = Vec Int Int deriving Show
class VecLike v where
  (|+|) :: v -> v -> v
  vzero :: v
  vsum :: [v] -> v
  vsum = foldr (|+|) vzero
instance VecLike Vec where
  Vec a b |+| Vec c d = Vec (a + c) (b + d)
  vzero = Vec 0 0

f :: Int -> Int
f x = - x * 2

main :: IO ()
main = do
  print (- 2 ^ 2, (-2) ^ 2, negate 3 - 1, 3 - (-1), f 5)
  print (abs (-4), - 5 `mod` 3, (-5) `mod` 3)
  print (1 :| [2, 3], toListNE ('a' :| "bc"), 1 :| [] < 1 :| [0], show (Just (1 :| [])))
  print (1 `plus` 2 `plus` 3, vsum [Vec 1 2, Vec 3 4, Vec 5 6])
  let { a = 1; b = 2 }
  print (case a + b of { 3 -> "three"; _ -> "other" })
  if a > b
    then putStrLn "bigger"
    else putStrLn "smaller"
  let g n
        | n > 0 = "pos"
        | otherwise = "nonpos"
  mapM_ (putStrLn . g) [1, -1]
  print (map (\(p, q) -> p * q) [(1, 2), (3, 4)], (\x y -> x ++ y) "a" "b")
  print ((1 :: Int) + 2, [] :: [Int], fromIntegral (3 :: Int) + (1 :: Integer))
  print (fromEnum 'A', toEnum 66 :: Char, ['a' ..] !! 25, succ 'y')
  print (compare 1 2, compare "b" "a", EQ == EQ, [LT ..], max "ab" "b", (1, 'a') < (1, 'b'))
  print (showString "x" "y", shows 12 "!", showParen True (shows 3) "", show (Just (Left (3, 'c') :: Either (Int, Char) Bool)))
  print (read "  12" + (1 :: Int), read "[(1,\"a\")]" :: [(Int, String)], read "'x'" :: Char, read "\"s\\n\"" :: String)
  print (words "one two\tthree\n", unlines ["a", "b"], zip "ab" [True, False], lookup 'b' (zip "ab" [1, 2]))
  print (span even [2, 4, 5, 6], break (> 3) [1 .. 6], splitAt 2 "hello", replicate 3 'x', reverse [1, 2, 3])
  print (takeWhile (/= ' ') "hello world", dropWhile (== 'a') "aab", elem 3 [1, 2], notElem 3 [1, 2], null [], length "four")
  print (zipWith3 (\p q r -> p + q + r) [1, 2] [3, 4] [5, 6], unzip3 [(1, 'a', True)], concatMap show [1, 2, 3], iterate (`div` 2) 100 !! 3)
  print (fromIntegral (length "abc") * (2 :: Integer), 7 `rem` (-2), 7 `div` (-2), signum (-3), even 0)
