module Main where

readsInt :: String -> [(Int, String)]
readsInt = reads

-- Numbers as read, with and without a sign, blanks and parentheses, and
-- the rests a reading leaves.
main :: IO ()
main = do
  print (map read ["12", " 12 ", "-3", " -3", "(-3)", "( -3 )", "- 3", "-0", "007", "-536870912", "536870911", "\t-9\n"] :: [Int])
  print (map readsInt ["-5", "-5 x", "-5x", "-5,6", "-5)", "-", "- ", "-x", "--5", "(-5)", "-(5)", "-5]", "", " -12 34"])
  print (map read ["-7", " (-8) "] :: [Integer])
  print (read "[-1, 2, -3]" :: [Int], read "(-1,-2)" :: (Int, Int), read "[(-1,'a')]" :: [(Int, Char)])
  print (read "Just (-4)" :: Maybe Int, sum (map read (words "-1 -2 -3 10")) :: Int)
  print (map readsInt ["(3", "(3 4)", "((3))", "( - 3 )", "(3)x", "(3) ", "(3,4)", "(-3", "()", "(", "(-)", "(3))", "( ( -4 ) )", "(\t7\n)", "(-3x)", "(3.0)"])
  print (map read ["((3))", "( - 3 )", " ( -12 ) "] :: [Int])
