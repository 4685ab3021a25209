-- Derived Show and Read on infix constructors with fixities, records,
-- parameterised and newtype types: negative fields in parentheses where the
-- precedence asks for them, record syntax read back, derived Enum, Bounded
-- and Ord on the same types, and record update and selection.
module Main where

infixl 6 :+
infixr 5 :::

data C = Int :+ Int deriving (Show, Eq, Ord, Read)
data L a = Nil | a ::: L a deriving (Show, Eq, Ord, Read)
data R = R { rx :: Int, ry :: Maybe Int, rname :: String } deriving (Show, Eq, Ord, Read)
data Op = Plus | Minus | Times deriving (Show, Eq, Ord, Enum, Bounded, Read)
data Pair a b = Pair a b deriving (Show, Eq, Ord, Bounded, Read)
newtype Wrap a = Wrap { unwrap :: a } deriving (Show, Eq, Ord, Read)
data T a = T a :* a | U deriving (Show)
infix 4 :*

main :: IO ()
main = do
  print ((-1) :+ 2)
  print (Just (3 :+ (-4)))
  print (1 ::: 2 ::: Nil)
  print (Just (1 ::: Nil))
  print (R { rx = -1, ry = Just (-2), rname = "a\"b" })
  print (Just (R 1 Nothing ""))
  print [minBound .. maxBound :: Op]
  print (succ Plus, pred Times, [Plus ..], [Times, Minus ..])
  print (minBound :: Pair Bool Op, maxBound :: Pair Op Bool)
  print (Wrap (-3), Just (Wrap 'x'), Wrap (Wrap 1))
  print (read "(-1) :+ 2" :: C)
  print (read " 1 ::: (2 ::: Nil)" :: L Int)
  print (read "R { rx = -5, ry = Just (-1), rname = \"q\" }" :: R)
  print (read "R {rx=3,ry=Nothing,rname=\"\"}" :: R)
  print (read "Wrap {unwrap = 4}" :: Wrap Int)
  print (read "[Plus,Times]" :: [Op])
  print (read "(Pair 1 True, Minus)" :: (Pair Int Bool, Op))
  print ((U :* 1) :* 2)
  print (compare (1 :+ 2) (1 :+ 3), (2 ::: Nil) < (1 ::: 1 ::: Nil), Nil < (0 ::: Nil))
  print (map fromEnum [Plus, Minus, Times], toEnum 1 :: Op)
  let r = R 1 (Just 2) "n"
  print (r { ry = Nothing }, rx r, r { rx = 9, rname = "m" })
  print (showsPrec 11 (-5 :: Int) "", show (Just (-5)), show [-1, 2], show (-1, -2))
  print (Just (Left (3, 'c')) :: Maybe (Either (Int, Char) ()))
