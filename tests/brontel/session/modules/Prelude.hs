module Prelude where

-- A small Prelude for the tests of the interpreter handle: numbers, lists,
-- Show, Maybe, errors and IO over a world counter, written against the
-- machine's primitives.

infixr 9  .
infixl 7  *
infixl 6  +, -
infixr 5  ++
infix  4  ==, <=
infixr 3  &&
infixl 1  >>, >>=
infixr 0  $

type String = [Char]
type ShowS = String -> String

newtype IO a = IO (Int -> (a, Int))

foreign import vorn "#seq" primSeq :: a -> b -> b
foreign import vorn "#add" primIntAdd :: Int -> Int -> Int
foreign import vorn "#sub" primIntSub :: Int -> Int -> Int
foreign import vorn "#mul" primIntMul :: Int -> Int -> Int
foreign import vorn "#div" primIntQuot :: Int -> Int -> Int
foreign import vorn "#mod" primIntMod :: Int -> Int -> Int
foreign import vorn "#eq" primIntEq :: Int -> Int -> Bool
foreign import vorn "#le" primIntLe :: Int -> Int -> Bool
foreign import vorn "#eq" primCharEq :: Char -> Char -> Bool
foreign import vorn "#id" primCharToInt :: Char -> Int
foreign import vorn "#id" primIntToChar :: Int -> Char
foreign import vorn "#id" primIntegerToInt :: Integer -> Int
foreign import vorn "#putChar" primPutChar :: Int -> Int -> Int -> Int
foreign import vorn "#errorChar" primErrorChar :: Int -> Int -> Int
foreign import vorn "#errorRaise" primErrorRaise :: Int -> a

class Eq a where
  (==) :: a -> a -> Bool

class Show a where
  show :: a -> String

class (Eq a, Show a) => Num a where
  (+), (-), (*) :: a -> a -> a
  negate :: a -> a
  fromInteger :: Integer -> a
  negate x = fromInteger 0 - x

class Monad m where
  (>>=) :: m a -> (a -> m b) -> m b
  (>>) :: m a -> m b -> m b
  return :: a -> m a
  fail :: String -> m a
  m >> k = m >>= (\_ -> k)
  fail s = error s

data Maybe a = Nothing | Just a

error :: String -> a
error s = primSeq (primForce s) (primErrorRaise (primErrorChars 0 s))

primForce :: String -> ()
primForce [] = ()
primForce (c:cs) = primSeq c (primForce cs)

primErrorChars :: Int -> String -> Int
primErrorChars acc [] = acc
primErrorChars acc (c:cs) = primSeq acc (primErrorChars (primErrorChar (primCharToInt c) acc) cs)

not :: Bool -> Bool
not True = False
not False = True

(&&) :: Bool -> Bool -> Bool
True && x = x
False && _ = False

(.) :: (b -> c) -> (a -> b) -> a -> c
(f . g) x = f (g x)

($) :: (a -> b) -> a -> b
f $ x = f x

instance Eq Int where
  x == y = primIntEq x y

instance Eq Char where
  x == y = primCharEq x y

instance Num Int where
  x + y = primIntAdd x y
  x - y = primIntSub x y
  x * y = primIntMul x y
  negate x = primIntSub 0 x
  fromInteger n = primIntegerToInt n

(<=) :: Int -> Int -> Bool
x <= y = primIntLe x y

instance Show Int where
  show n = if n <= (-1) then '-' : primDigits (negate n) "" else primDigits n ""

primDigits :: Int -> String -> String
primDigits n r = if n <= 9 then primIntToChar (48 + n) : r
                 else primDigits (primIntQuot n 10) (primIntToChar (48 + primIntMod n 10) : r)

instance Show a => Show [a] where
  show [] = "[]"
  show (x:xs) = '[' : show x ++ primShowRest xs

primShowRest :: Show a => [a] -> String
primShowRest [] = "]"
primShowRest (x:xs) = ',' : show x ++ primShowRest xs

map :: (a -> b) -> [a] -> [b]
map _ [] = []
map f (x:xs) = f x : map f xs

(++) :: [a] -> [a] -> [a]
[] ++ ys = ys
(x:xs) ++ ys = x : (xs ++ ys)

length :: [a] -> Int
length [] = 0
length (_:xs) = 1 + length xs

head :: [a] -> a
head (x:_) = x
head [] = error "Prelude.head: empty list"

primUnIO :: IO a -> Int -> (a, Int)
primUnIO (IO m) = m

runIO :: IO a -> a
runIO m = case primUnIO m 0 of
            (a, w) -> primSeq w a

instance Monad IO where
  m >>= k = IO (\w -> case primUnIO m w of
                        (a, w1) -> primSeq w1 (primUnIO (k a) w1))
  m >> k = IO (\w -> case primUnIO m w of
                       (_, w1) -> primSeq w1 (primUnIO k w1))
  return x = IO (\w -> (x, w))

putChar :: Char -> IO ()
putChar c = IO (\w -> ((), primPutChar w 1 (primCharToInt c)))

putStr :: String -> IO ()
putStr [] = return ()
putStr (c:cs) = putChar c >> putStr cs

putStrLn :: String -> IO ()
putStrLn s = putStr s >> putChar '\n'

print :: Show a => a -> IO ()
print x = putStrLn (show x)
