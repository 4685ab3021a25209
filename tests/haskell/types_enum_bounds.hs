-- Derived Enum and Bounded on an enumeration: succ and pred inside the
-- range, ranges up and down, cycling through fromEnum and toEnum, and
-- pred of the first value, which fails and ends the program.
module Main where

data Day = Mon | Tue | Wed | Thu | Fri | Sat | Sun
  deriving (Show, Eq, Ord, Enum, Bounded)

next :: Day -> Day
next d = if d == maxBound then minBound else succ d

weekend :: Day -> Bool
weekend d = d >= Sat

main :: IO ()
main = do
  print (succ Mon, pred Sun, map next [Fri, Sat, Sun])
  print ([Tue .. Thu], [Mon, Wed ..], [Sun, Fri .. Tue], [Sat ..])
  print (filter weekend [minBound .. maxBound], length [Mon ..])
  print (take 9 (iterate next Thu))
  print (map (toEnum . (`mod` 7) . (+ 3) . fromEnum) [Mon, Fri] :: [Day])
  print (pred Mon)
  putStrLn "not reached"
