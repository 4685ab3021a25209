module Main where

-- Integer arithmetic corners: division families with negative operands,
-- gcd/lcm, powers, parity, conversions and Enum on Int and Char.

divTable :: [(Int, Int)]
divTable = [(7,2),(-7,2),(7,-2),(-7,-2),(0,5),(0,-5),(1,1),(-1,1),(6,3),(-6,3),(6,-3),(13,-4),(-13,4)]

showRow :: (Int, Int) -> String
showRow (a, b) = unwords [show a, show b, show (a `div` b), show (a `mod` b),
                          show (a `quot` b), show (a `rem` b), show (divMod a b), show (quotRem a b)]

checkLaws :: (Int, Int) -> Bool
checkLaws (a, b) = (a `div` b) * b + (a `mod` b) == a
                && (a `quot` b) * b + (a `rem` b) == a
                && (signum (a `mod` b) == signum b || a `mod` b == 0)
                && (signum (a `rem` b) == signum a || a `rem` b == 0)

gcds :: [(Int, Int)]
gcds = [(12,18),(-12,18),(12,-18),(0,7),(7,0),(17,5),(100,75),(-4,-6)]

powers :: [Integer]
powers = [2^0, 2^1, 2^10, 2^20, 2^28, 3^5, (-2)^3, (-2)^4, 0^0, 10^8]

collatz :: Int -> Int
collatz 1 = 0
collatz n
  | even n = 1 + collatz (n `div` 2)
  | otherwise = 1 + collatz (3 * n + 1)

digits :: Int -> [Int]
digits 0 = [0]
digits n = reverse (go (abs n))
  where go 0 = []
        go k = k `mod` 10 : go (k `div` 10)

toBase :: Int -> Int -> String
toBase b 0 = "0"
toBase b n = reverse (go n)
  where go 0 = ""
        go k = let (q, r) = k `divMod` b in "0123456789abcdef" !! r : go q

isqrt :: Int -> Int
isqrt n = go n
  where go x | x * x <= n && (x + 1) * (x + 1) > n = x
             | otherwise = go ((x + n `div` x) `div` 2)

data Colour = Red | Green | Blue | Yellow deriving (Show, Eq, Ord, Enum, Bounded)

main :: IO ()
main = do
  putStrLn "-- div/mod/quot/rem"
  mapM_ (putStrLn . showRow) divTable
  print (all checkLaws divTable)
  putStrLn "-- gcd/lcm"
  mapM_ (\(a, b) -> putStrLn (show a ++ " " ++ show b ++ " " ++ show (gcd a b) ++ " " ++ show (lcm a b))) gcds
  print (foldr lcm 1 [1..20 :: Int])
  putStrLn "-- powers"
  print powers
  print (map (2 ^) [0..5 :: Int] :: [Int])
  print (sum (map (^ 2) [1 .. 100 :: Int]))
  putStrLn "-- parity and signs"
  print (filter even [-5 .. 5 :: Int], filter odd [-5 .. 5 :: Int])
  print (map signum [-3, 0, 3 :: Int], map abs [-3, 0, 3 :: Int], map negate [-3, 0, 3 :: Int])
  putStrLn "-- conversions"
  let n = 1234 :: Int
      i = fromIntegral n :: Integer
      back = fromInteger (i * 3) :: Int
  print (i, back, toInteger n + 1, fromIntegral (length "hello") * (2 :: Integer))
  print (map fromEnum "Haskell", map toEnum [72, 105] :: String)
  print (fromEnum True, toEnum 0 :: Bool, fromEnum 'A', succ 'a', pred 'z')
  print ([minBound .. maxBound] :: [Colour], fromEnum Blue, toEnum 3 :: Colour)
  print (succ Red, pred Yellow, [Red, Blue ..], [Yellow, Green ..])
  print (maxBound :: Int, minBound :: Int)
  putStrLn "-- ranges"
  print ([1, 3 .. 20 :: Int], [10, 8 .. 1 :: Int], [5 .. 1 :: Int], [5, 4 .. 5 :: Int])
  print (['a' .. 'j'], ['a', 'c' .. 'k'], ['z', 'x' .. 'p'], take 5 ['x' ..])
  print (take 4 [0, -3 ..] :: [Int], [3, 3 .. 3] == take 0 [1 :: Int], length [1 .. 1000 :: Int])
  print (sum [1 .. 10000 :: Int], product [1 .. 10 :: Int])
  putStrLn "-- number crunching"
  print (map collatz [1 .. 12], maximum (map collatz [1 .. 1000]))
  print (digits 90210, digits (-47), sum (digits 98765432))
  print (map (toBase 2) [0, 5, 255], toBase 16 48879, toBase 7 100)
  print (map isqrt [0, 1, 2, 3, 4, 15, 16, 17, 99, 100, 1000000])
  print (show (-5 :: Int), read "-42" + (1 :: Int), read " 17 " :: Int)
  print (compare (3 :: Int) 4, max (-1) (-2 :: Int), min 'a' 'b')
  print (until (> 1000) (* 2) (1 :: Int), subtract 3 10 :: Int)
