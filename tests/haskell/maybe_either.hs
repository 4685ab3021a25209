-- Maybe and Either: the maybe and either functions, Maybe as a monad in do
-- blocks (a failed lookup stops the chain), Either for errors with a value,
-- Data.Maybe's functions, and Maybe in Eq, Ord and Show.
module Main where

import Data.Maybe (fromMaybe, fromJust, isJust, isNothing, catMaybes, mapMaybe, listToMaybe, maybeToList)

safeDiv :: Int -> Int -> Maybe Int
safeDiv _ 0 = Nothing
safeDiv a b = Just (a `div` b)

phoneBook :: [(String, String)]
phoneBook = [("ann", "bob"), ("bob", "cy"), ("cy", "555-1234")]

-- Follows two links; any missing one gives Nothing.
twoHops :: String -> Maybe String
twoHops who = do
  a <- lookup who phoneBook
  b <- lookup a phoneBook
  return (b ++ "!")

parseDigit :: Char -> Either String Int
parseDigit c
  | c >= '0' && c <= '9' = Right (fromEnum c - fromEnum '0')
  | otherwise = Left ("not a digit: " ++ [c])

parseNumber :: String -> Either String Int
parseNumber [] = Left "empty"
parseNumber s = go 0 s
  where
    go acc [] = Right acc
    go acc (c : cs) = case parseDigit c of
      Left e -> Left e
      Right d -> go (acc * 10 + d) cs

main :: IO ()
main = do
  print (safeDiv 10 2, safeDiv 1 0)
  print (maybe 0 (+ 1) (Just 5), maybe 0 (+ 1) Nothing)
  print (twoHops "ann", twoHops "bob", twoHops "zed")
  print (map parseNumber ["123", "4x5", ""])
  print (either length negate (Left "abc" :: Either String Int), either length negate (Right 4 :: Either String Int))
  print (fromMaybe 7 Nothing, fromMaybe 7 (Just 8), fromJust (Just 'q'))
  print (isJust (Just ()), isNothing (Just ()), catMaybes [Just 1, Nothing, Just 2 :: Maybe Int])
  print (mapMaybe (\x -> safeDiv 12 x) [0, 1, 2, 0, 3], listToMaybe [9, 8 :: Int], listToMaybe ([] :: [Int]), maybeToList (Just 'm'))
  print (Just 3 > Nothing, compare (Just 1) (Just (2 :: Int)), [Left 1, Right 'a'] == [Left (1 :: Int), Right 'a'])
  print (Just (Left (-2)) :: Maybe (Either Int Bool))
  print (fmap (* 2) (Just 21), fmap (* 2) Nothing :: Maybe Int)
  print (sequence [Just 1, Just 2], sequence [Just 1, Nothing :: Maybe Int], mapM (\x -> safeDiv 100 x) [1, 2, 5])
  print (Just 4 >>= safeDiv 20 >>= safeDiv 60, Just 0 >>= safeDiv 20)
