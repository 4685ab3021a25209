module Data.Bits
  ( Bits(..), FiniteBits(..)
  ) where

infixl 8 `shift`, `shiftL`, `shiftR`, `rotate`, `rotateL`, `rotateR`
infixl 7 .&.
infixl 6 `xor`
infixl 5 .|.

-- The machine's bit operations, and the conversions between Int and
-- Integer, are the Prelude's (primIntAnd, primIntShiftR, primIntToInteger
-- and the others), not imported again here.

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
  x .&. y = primIntAnd x y
  x .|. y = primIntOr x y
  xor x y = primIntXor x y
  complement x = primIntXor x (-1)
  shiftL x n = if n < 0 then error "Data.Bits.shiftL: negative shift" else primIntShiftL x n
  shiftR x n = if n < 0 then error "Data.Bits.shiftR: negative shift"
               else if n >= 30 then (if x < 0 then -1 else 0) else primIntShiftR x n
  rotateL x n = primBitsRotate x (n `mod` 30)
  rotateR x n = primBitsRotate x ((30 - n `mod` 30) `mod` 30)
  zeroBits = 0
  bit i = if i >= 0 && i < 30 then primIntShiftL 1 i else 0
  testBit x i = i >= 0 && i < 30 && primIntAnd (primIntShiftR x i) 1 == 1
  popCount x = primBitsCount x 0 0

instance FiniteBits Int where
  finiteBitSize _ = 30
  countLeadingZeros x = length (takeWhile (\i -> not (testBit x i)) [29, 28 .. 0])
  countTrailingZeros x = length (takeWhile (\i -> not (testBit x i)) [0 .. 29])

-- The set bits among the 30, counted from bit i up.
primBitsCount :: Int -> Int -> Int -> Int
primBitsCount x i n =
  if i == 30 then n
  else primBitsCount x (i + 1) (if primIntAnd (primIntShiftR x i) 1 == 1 then n + 1 else n)

-- The 30 bits turned left by n (0 <= n < 30): the bits that leave at the
-- top come back at the bottom.
primBitsRotate :: Int -> Int -> Int
primBitsRotate x n =
  if n == 0 then x
  else primIntOr (primIntShiftL x n) (primIntAnd (primIntShiftR x (30 - n)) (primIntShiftL 1 n - 1))

instance Bits Integer where
  x .&. y = primIntToInteger (primIntegerToInt x .&. primIntegerToInt y)
  x .|. y = primIntToInteger (primIntegerToInt x .|. primIntegerToInt y)
  xor x y = primIntToInteger (xor (primIntegerToInt x) (primIntegerToInt y))
  complement x = primIntToInteger (complement (primIntegerToInt x))
  shiftL x n = primIntToInteger (shiftL (primIntegerToInt x) n)
  shiftR x n = primIntToInteger (shiftR (primIntegerToInt x) n)
  rotateL x n = primIntToInteger (rotateL (primIntegerToInt x) n)
  rotateR x n = primIntToInteger (rotateR (primIntegerToInt x) n)
  zeroBits = 0
  bit i = primIntToInteger (bit i)
  testBit x i = testBit (primIntegerToInt x) i
  popCount x = popCount (primIntegerToInt x)
