module Data.Bits
  ( Bits(..), FiniteBits(..)
  ) where

infixl 8 `shift`, `shiftL`, `shiftR`, `rotate`, `rotateL`, `rotateR`
infixl 7 .&.
infixl 6 `xor`
infixl 5 .|.

foreign import vorn "#bitAnd" primBitsAnd :: Int -> Int -> Int
foreign import vorn "#bitOr" primBitsOr :: Int -> Int -> Int
foreign import vorn "#bitXor" primBitsXor :: Int -> Int -> Int
foreign import vorn "#shiftL" primBitsShiftL :: Int -> Int -> Int
foreign import vorn "#shiftR" primBitsShiftR :: Int -> Int -> Int
foreign import vorn "#id" primBitsFromInteger :: Integer -> Int
foreign import vorn "#id" primBitsToInteger :: Int -> Integer

-- The bits of the machine's 30-bit integers, in two's complement: a shift
-- to the right copies the sign bit, and a shift to the left by 30 or more
-- gives 0.
class Eq a => Bits a where
  (.&.), (.|.), xor :: a -> a -> a
  complement :: a -> a
  shift, shiftL, shiftR, rotate, rotateL, rotateR :: a -> Int -> a
  zeroBits :: a
  bit :: Int -> a
  setBit, clearBit, complementBit :: a -> Int -> a
  testBit :: a -> Int -> Bool
  popCount :: a -> Int
  shift x n = if n >= 0 then shiftL x n else shiftR x (negate n)
  rotate x n = if n >= 0 then rotateL x n else rotateR x (negate n)
  setBit x i = x .|. bit i
  clearBit x i = x .&. complement (bit i)
  complementBit x i = x `xor` bit i
  testBit x i = (x .&. bit i) /= zeroBits

class Bits a => FiniteBits a where
  finiteBitSize :: a -> Int
  countLeadingZeros, countTrailingZeros :: a -> Int

instance Bits Int where
  x .&. y = primBitsAnd x y
  x .|. y = primBitsOr x y
  xor x y = primBitsXor x y
  complement x = primBitsXor x (-1)
  shiftL x n = if n < 0 then error "Data.Bits.shiftL: negative shift" else primBitsShiftL x n
  shiftR x n = if n < 0 then error "Data.Bits.shiftR: negative shift"
               else if n >= 30 then (if x < 0 then -1 else 0) else primBitsShiftR x n
  rotateL x n = primBitsRotate x (n `mod` 30)
  rotateR x n = primBitsRotate x ((30 - n `mod` 30) `mod` 30)
  zeroBits = 0
  bit i = if i >= 0 && i < 30 then primBitsShiftL 1 i else 0
  testBit x i = i >= 0 && i < 30 && primBitsAnd (primBitsShiftR x i) 1 == 1
  popCount x = primBitsCount x 0 0

instance FiniteBits Int where
  finiteBitSize _ = 30
  countLeadingZeros x = length (takeWhile (\i -> not (testBit x i)) [29, 28 .. 0])
  countTrailingZeros x = length (takeWhile (\i -> not (testBit x i)) [0 .. 29])

-- The set bits among the 30, counted from bit i up.
primBitsCount :: Int -> Int -> Int -> Int
primBitsCount x i n =
  if i == 30 then n
  else primBitsCount x (i + 1) (if primBitsAnd (primBitsShiftR x i) 1 == 1 then n + 1 else n)

-- The 30 bits turned left by n (0 <= n < 30): the bits that leave at the
-- top come back at the bottom.
primBitsRotate :: Int -> Int -> Int
primBitsRotate x n =
  if n == 0 then x
  else primBitsOr (primBitsShiftL x n) (primBitsAnd (primBitsShiftR x (30 - n)) (primBitsShiftL 1 n - 1))

instance Bits Integer where
  x .&. y = primBitsToInteger (primBitsFromInteger x .&. primBitsFromInteger y)
  x .|. y = primBitsToInteger (primBitsFromInteger x .|. primBitsFromInteger y)
  xor x y = primBitsToInteger (xor (primBitsFromInteger x) (primBitsFromInteger y))
  complement x = primBitsToInteger (complement (primBitsFromInteger x))
  shiftL x n = primBitsToInteger (shiftL (primBitsFromInteger x) n)
  shiftR x n = primBitsToInteger (shiftR (primBitsFromInteger x) n)
  rotateL x n = primBitsToInteger (rotateL (primBitsFromInteger x) n)
  rotateR x n = primBitsToInteger (rotateR (primBitsFromInteger x) n)
  zeroBits = 0
  bit i = primBitsToInteger (bit i)
  testBit x i = testBit (primBitsFromInteger x) i
  popCount x = popCount (primBitsFromInteger x)
