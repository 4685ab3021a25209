module Main where

import Text.Printf (printf)
import Data.List (intercalate, unfoldr)

-- A date calculator: day numbers, weekdays, month grids and differences,
-- all worked out with div and mod (floor division, so dates before the
-- epoch come out right too).

data Weekday = Monday | Tuesday | Wednesday | Thursday | Friday | Saturday | Sunday
  deriving (Show, Eq, Ord, Enum, Bounded)

data Month = Jan | Feb | Mar | Apr | May | Jun | Jul | Aug | Sep | Oct | Nov | Dec
  deriving (Show, Read, Eq, Ord, Enum, Bounded)

data Date = Date { year :: Int, month :: Month, day :: Int } deriving (Show, Read, Eq, Ord)

isLeap :: Int -> Bool
isLeap y = (y `mod` 4 == 0 && y `mod` 100 /= 0) || y `mod` 400 == 0

daysIn :: Int -> Month -> Int
daysIn y Feb = if isLeap y then 29 else 28
daysIn _ m = if m `elem` [Apr, Jun, Sep, Nov] then 30 else 31

-- Days since 1970-01-01, by the civil-from-days method with floor division.
toDays :: Date -> Int
toDays (Date y m d) =
  let mi = fromEnum m + 1
      y' = if mi <= 2 then y - 1 else y
      era = y' `div` 400
      yoe = y' - era * 400
      mp = (mi + 9) `mod` 12
      doy = (153 * mp + 2) `div` 5 + d - 1
      doe = yoe * 365 + yoe `div` 4 - yoe `div` 100 + doy
  in era * 146097 + doe - 719468

fromDays :: Int -> Date
fromDays z0 =
  let z = z0 + 719468
      (era, doe) = z `divMod` 146097
      yoe = (doe - doe `div` 1460 + doe `div` 36524 - doe `div` 146096) `div` 365
      doy = doe - (365 * yoe + yoe `div` 4 - yoe `div` 100)
      mp = (5 * doy + 2) `div` 153
      d = doy - (153 * mp + 2) `div` 5 + 1
      mi = if mp < 10 then mp + 3 else mp - 9
      y = yoe + era * 400 + (if mi <= 2 then 1 else 0)
  in Date y (toEnum (mi - 1)) d

-- 1970-01-01 was a Thursday.
weekday :: Date -> Weekday
weekday dt = toEnum ((toDays dt + 3) `mod` 7)

addDays :: Int -> Date -> Date
addDays n dt = fromDays (toDays dt + n)

-- The next month, wrapping from December into the next year.
nextMonth :: (Int, Month) -> (Int, Month)
nextMonth (y, m) = if m == maxBound then (y + 1, minBound) else (y, succ m)

showDate :: Date -> String
showDate (Date y m d) = printf "%04d-%s-%02d" y (show m) d

grid :: Int -> Month -> [String]
grid y m =
  let offset = fromEnum (weekday (Date y m 1))
      cells = replicate offset "  " ++ [printf "%2d" d | d <- [1 .. daysIn y m]]
      rows = unfoldr (\cs -> if null cs then Nothing else Just (splitAt 7 cs)) cells
  in (printf "%s %d" (show m) y) : "Mo Tu We Th Fr Sa Su" : map unwords rows

main :: IO ()
main = do
  let dates = [Date 1970 Jan 1, Date 2000 Feb 29, Date 1969 Dec 31, Date 1900 Mar 1,
               Date 2024 Jul 4, Date 1600 Jan 1, Date 1 Jan 1]
  mapM_ (\dt -> printf "%s day %8d %-9s back %s\n" (showDate dt) (toDays dt) (show (weekday dt))
                       (showDate (fromDays (toDays dt)))) dates
  print (map (\y -> (y, isLeap y)) [1900, 2000, 2023, 2024, -4, -100])
  print [d | d <- [minBound .. maxBound :: Weekday], d > Friday]
  print ([Monday, Wednesday ..], [Sunday, Friday .. Monday], succ Monday, pred Sunday)
  print (take 14 (iterate nextMonth (2023, Nov)))
  print [(m, daysIn 2024 m) | m <- [Jan ..]]
  putStrLn (intercalate "\n" (grid 2024 Feb))
  putStrLn (intercalate "\n" (grid 2023 Oct))
  let a = Date 2024 Mar 17
      b = Date 1999 Dec 31
  printf "from %s to %s: %d days, %d weeks and %d days\n" (showDate b) (showDate a)
    (toDays a - toDays b) ((toDays a - toDays b) `div` 7) ((toDays a - toDays b) `mod` 7)
  printf "backwards: %d weeks and %d days (quot/rem: %d and %d)\n"
    ((toDays b - toDays a) `div` 7) ((toDays b - toDays a) `mod` 7)
    ((toDays b - toDays a) `quot` 7) ((toDays b - toDays a) `rem` 7)
  print (map (showDate . flip addDays (Date 2024 Feb 27)) [0, 1, 2, 3, -58, -59, 366])
  print (read "Date {year = 2021, month = Aug, day = 9}" :: Date)
  print (Date (-44) Mar 15, [read "Oct", read " Nov "] :: [Month])
  print (compare (Date 2024 Jan 31) (Date 2024 Feb 1), maximum dates, minimum dates)
  let deltas = zipWith (\x y -> toDays y - toDays x) dates (tail dates)
  print (deltas, map (`divMod` 365) deltas, map (`quotRem` 365) deltas)
