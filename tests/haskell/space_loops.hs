-- Loops over long lists and long recursions that need constant space: the
-- default core holds only a few thousand list cells at once.
module Main where

class Render a where
  render :: a -> String
  renderAll :: [a] -> String
  renderAll xs = joined xs

joined :: Render a => [a] -> String
joined [] = "."
joined (x : xs) = render x ++ joined xs

instance Render Bool where
  render b = if b then "t" else "f"

countdown :: Int -> Int
countdown n = if n == 0 then 0 else countdown (n - 1)

commas :: Int -> [Int] -> String
commas k [] = "]"
commas k (x : xs) = if x `mod` k == 0 then ',' : commas k xs else commas k xs

everyThird :: [Int] -> String
everyThird = commas 3

count :: Int -> Int
count n = go 0 n
  where
    go acc 0 = acc
    go acc m = acc `seq` go (acc + 1) (m - 1)

main :: IO ()
main = do
  print (countdown 300000)
  print (length [1 .. 200000 :: Int])
  print (length (show [1 .. 40000 :: Int]))
  print (length (everyThird [1 .. 60000]))
  print (length (renderAll (map even [1 .. 50000 :: Int])))
  print (count 250000)
  print (length (filter even (map (* 3) [1 .. 100000 :: Int])))
  print (foldr (\x acc -> x + acc) 0 [1 .. 1000 :: Int])
