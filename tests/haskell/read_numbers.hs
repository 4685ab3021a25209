-- Reading numbers: plain digit runs, signs, parentheses, radix prefixes,
-- what follows a number, and texts that are not numbers.
module Main where

main :: IO ()
main = do
  print (map read ["0", "7", "007", "12345", "  42  ", "536870911"] :: [Int])
  print (map read ["-5", "(3)", " ( -8 ) ", "((12))", "0x1F", "0o17"] :: [Int])
  print (reads "12 rest" :: [(Int, String)])
  print (reads "12,13" :: [(Int, String)])
  print (reads "12abc" :: [(Int, String)])
  print (reads "12.5" :: [(Int, String)])
  print (reads "1e3" :: [(Int, String)])
  print (reads "" :: [(Int, String)], reads "   " :: [(Int, String)], reads "x1" :: [(Int, String)])
  print (reads "(4) tail" :: [(Int, String)], reads "-" :: [(Int, String)])
  print (read "[1, 2,3 ,  40]" :: [Int], read "(1,[2,3])" :: (Int, [Int]))
  print (read " [ ( 1 , -2 ) , (30,4) ] " :: [(Integer, Int)])
  print (sum (map read (words "10 20 30 40")) :: Int)
  print (read "99" + 1 :: Integer, (read "Just 5") :: Maybe Int, read "[Left 1, Right 2]" :: [Either Int Int])
