module Main where

import Data.Bits
import Data.Char (ord, chr, intToDigit)
import Data.List (foldl', unfoldr)

-- Bit manipulation: sets of small numbers as masks, a checksum, Gray
-- codes and a xorshift generator kept within 24 bits.

toMask :: [Int] -> Int
toMask = foldl' setBit 0

fromMask :: Int -> [Int]
fromMask m = [i | i <- [0 .. 23], testBit m i]

binary :: Int -> String
binary 0 = "0"
binary n = reverse (unfoldr (\k -> if k == 0 then Nothing else Just (intToDigit (k .&. 1), k `shiftR` 1)) n)

gray :: Int -> Int
gray n = n `xor` (n `shiftR` 1)

fromGray :: Int -> Int
fromGray g = go g (g `shiftR` 1)
  where go acc 0 = acc
        go acc s = go (acc `xor` s) (s `shiftR` 1)

checksum :: String -> Int
checksum = foldl' (\h c -> ((h `shiftL` 5) `xor` (h `shiftR` 19) `xor` ord c) .&. 0xFFFFFF) 0

xorshift :: Int -> Int
xorshift x0 = let x1 = (x0 `xor` (x0 `shiftL` 7)) .&. 0xFFFFFF
                  x2 = x1 `xor` (x1 `shiftR` 9)
                  x3 = (x2 `xor` (x2 `shiftL` 8)) .&. 0xFFFFFF
              in x3

main :: IO ()
main = do
  let a = toMask [1, 3, 5, 7]
      b = toMask [3, 4, 5]
  print (a, b, fromMask (a .&. b), fromMask (a .|. b), fromMask (a `xor` b), fromMask (a .&. complement b))
  print (popCount a, popCount (0 :: Int), popCount (255 :: Int), testBit a 3, testBit a 4, clearBit a 1, complementBit b 0)
  print (map binary [0, 1, 2, 5, 10, 255, 1024], bit 10 :: Int, (zeroBits :: Int))
  print (map gray [0 .. 8], map (fromGray . gray) [0 .. 8] == [0 .. 8])
  print (map (binary . gray) [0 .. 7])
  print (checksum "hello", checksum "hellp", checksum (replicate 100 'x'))
  print (take 6 (iterate xorshift 1))
  print (1 `shiftL` 10 :: Int, 1024 `shiftR` 3 :: Int, (-16) `shiftR` 2 :: Int, 5 `shift` 2 :: Int, 40 `shift` (-3) :: Int)
  print (0xFF .&. 0x0F :: Int, 0xF0 .|. 0x0F :: Int, 0xFF `xor` 0xAA :: Int, complement 0 :: Int, complement 5 :: Int)
  print ((6 :: Integer) .&. 3, popCount (7 :: Integer), testBit (4 :: Integer) 2, shiftL (3 :: Integer) 4)
  print (countTrailingZeros (8 :: Int), countTrailingZeros (12 :: Int), [i | i <- [0 .. 15], popCount (i :: Int) == 2])
  print (map chr [ord c `xor` 32 | c <- "Hello World"], foldr (.|.) 0 [bit i | i <- [0, 2 .. 10]] :: Int)
