-- A serializer written with a class: encode to a list of numbers and decode
-- back, with instances for the basic types, for lists, pairs and Maybe
-- through their elements' instances, and for a record of the program's own;
-- decoding is polymorphic in its result, chosen by the signature at the use.
module Main where

import Data.Char (chr, ord)

class Serial a where
  encode :: a -> [Int]
  decode :: [Int] -> Maybe (a, [Int])

instance Serial Int where
  encode n = [n]
  decode (n : rest) = Just (n, rest)
  decode [] = Nothing

instance Serial Bool where
  encode b = [if b then 1 else 0]
  decode (0 : rest) = Just (False, rest)
  decode (1 : rest) = Just (True, rest)
  decode _ = Nothing

instance Serial Char where
  encode c = [ord c]
  decode (n : rest) | n >= 0 && n < 256 = Just (chr n, rest)
  decode _ = Nothing

instance Serial a => Serial [a] where
  encode xs = length xs : concatMap encode xs
  decode (n : rest) = go n rest
    where go 0 r = Just ([], r)
          go k r = case decode r of
            Nothing -> Nothing
            Just (x, r') -> case go (k - 1) r' of
              Nothing -> Nothing
              Just (xs, r'') -> Just (x : xs, r'')
  decode [] = Nothing

instance (Serial a, Serial b) => Serial (a, b) where
  encode (a, b) = encode a ++ encode b
  decode s = do
    (a, r1) <- decode s
    (b, r2) <- decode r1
    return ((a, b), r2)

instance Serial a => Serial (Maybe a) where
  encode Nothing = [0]
  encode (Just x) = 1 : encode x
  decode (0 : rest) = Just (Nothing, rest)
  decode (1 : rest) = do
    (x, r) <- decode rest
    return (Just x, r)
  decode _ = Nothing

data Person = Person { name :: String, age :: Int, email :: Maybe String }
  deriving (Show, Eq)

instance Serial Person where
  encode p = encode (name p) ++ encode (age p) ++ encode (email p)
  decode s = do
    (n, r1) <- decode s
    (a, r2) <- decode r1
    (e, r3) <- decode r2
    return (Person n a e, r3)

roundTrip :: (Serial a, Eq a) => a -> Bool
roundTrip x = case decode (encode x) of
  Just (y, []) -> y == x
  _ -> False

decodeAll :: Serial a => [Int] -> Maybe a
decodeAll s = case decode s of
  Just (x, []) -> Just x
  _ -> Nothing

main :: IO ()
main = do
  let people = [Person "ann" 31 (Just "a@x"), Person "bo" (-2) Nothing]
  print (encode (42 :: Int), encode True, encode "hi")
  print (encode [(1 :: Int, 'a'), (2, 'b')])
  print (encode people)
  print (decodeAll (encode people) :: Maybe [Person])
  print (roundTrip people, roundTrip [Just True, Nothing], roundTrip ([] :: [Int]))
  print (decodeAll [2, 1, 0] :: Maybe [Bool], decodeAll [2, 1, 5] :: Maybe [Bool])
  print (decodeAll [3, 104, 105] :: Maybe String, decodeAll [1, 7, 9] :: Maybe (Int, Int))
  print (decodeAll (encode (Just (3 :: Int, "x"))) :: Maybe (Maybe (Int, String)))
