module Prelude where

-- The Prelude of brontel, written against the machine's primitives.
--
-- Layout of this file, in the order the compiler needs it:
--   1. fixities (the table is read while parsing, so they precede every use)
--   2. type synonyms (a synonym is expanded only after its declaration)
--   3. the machine primitives, foreign-imported under internal "prim" names
--   4. the classes, before any signature or instance naming them
--   5. data types, instances and functions
--
-- There is no export list and no import: every top-level name is exported.
-- Internal helpers carry a "prim" prefix so that they are recognisable at the
-- loop and unlikely to meet a user's own name.
--
-- Numbers: Int and Integer are the machine's 30-bit wrapping integers; Double
-- and Float are held as integers too (floating literals are rounded when they
-- are compiled and there is no floating arithmetic), so their operations work
-- on whole numbers only.
--
-- IO: an action is a function from a world counter to a result and the next
-- counter.  Every primitive with an effect is strict in the counter it is
-- given, and >>= forces the counter an action returns before it runs the rest,
-- so effects happen once each, in program order, while the program runs.

infixr 9  .
infixl 9  !!
infixr 8  ^, ^^, **
infixl 7  *, /, `quot`, `rem`, `div`, `mod`, %, :%
infixl 6  +, -
infixr 5  ++
infix  4  ==, /=, <, <=, >=, >, `elem`, `notElem`
infixl 4  <$>, <$, <*>, <*, *>
infixr 3  &&
infixr 2  ||
infixl 1  >>, >>=
infixr 1  =<<
infixr 0  $, $!, `seq`

type String = [Char]
type ShowS = String -> String
type ReadS a = String -> [(a, String)]
type FilePath = String

-- Types whose constructors the classes below use, declared first.
data Ordering = LT | EQ | GT
data Ratio a = a :% a
newtype IO a = IO (Int -> (a, Int))
newtype IOError = IOError String

type Rational = Ratio Integer

-- Machine primitives.  Their types are not checked by the compiler; each is
-- imported at the types it is used at.  None of these names is meant for user
-- code: a name bound directly to a primitive is left out of module images.

foreign import vorn "#seq" primSeq :: a -> b -> b

foreign import vorn "#add" primIntAdd :: Int -> Int -> Int
foreign import vorn "#sub" primIntSub :: Int -> Int -> Int
foreign import vorn "#mul" primIntMul :: Int -> Int -> Int
foreign import vorn "#div" primIntQuot :: Int -> Int -> Int
foreign import vorn "#mod" primIntMod :: Int -> Int -> Int
foreign import vorn "#eq" primIntEq :: Int -> Int -> Bool
foreign import vorn "#le" primIntLe :: Int -> Int -> Bool
-- The tests under #eq and #le, 1 or 0, and the choice between two values by
-- such a number (the second when it is 0): a negated comparison is one
-- choice this way instead of a comparison and a not.
foreign import vorn "#equal?" primIntEqualTest :: Int -> Int -> Int
foreign import vorn "#leq?" primIntLeqTest :: Int -> Int -> Int
foreign import vorn "#choose" primChoose :: Int -> a -> a -> a
foreign import vorn "#bitAnd" primIntAnd :: Int -> Int -> Int
foreign import vorn "#bitOr" primIntOr :: Int -> Int -> Int
foreign import vorn "#bitXor" primIntXor :: Int -> Int -> Int
foreign import vorn "#shiftL" primIntShiftL :: Int -> Int -> Int
foreign import vorn "#shiftR" primIntShiftR :: Int -> Int -> Int

foreign import vorn "#eq" primCharEq :: Char -> Char -> Bool
foreign import vorn "#le" primCharLe :: Char -> Char -> Bool
foreign import vorn "#equal?" primCharEqualTest :: Char -> Char -> Int
foreign import vorn "#leq?" primCharLeqTest :: Char -> Char -> Int
foreign import vorn "#id" primCharToInt :: Char -> Int
foreign import vorn "#id" primIntToChar :: Int -> Char

foreign import vorn "#id" primIntToInteger :: Int -> Integer
foreign import vorn "#id" primIntegerToInt :: Integer -> Int
foreign import vorn "#id" primIntToDouble :: Int -> Double
foreign import vorn "#id" primDoubleToInt :: Double -> Int
foreign import vorn "#id" primIntToFloat :: Int -> Float
foreign import vorn "#id" primFloatToInt :: Float -> Int

foreign import vorn "#putChar" primPutChar :: Int -> Int -> Int -> Int
foreign import vorn "#getChar" primGetChar :: Int -> Int -> Int
foreign import vorn "#peekChar" primPeekChar :: Int -> Int -> Int
-- A line of a handle read at once into one packed text, or -1 at the end of
-- the input; the text is read as a String by primTextList text 0.
foreign import vorn "#readLine" primReadLine :: Int -> Int -> Int
foreign import vorn "#textList" primTextList :: Int -> Int -> String
-- The rest of a handle read at once into one packed text, empty at the end.
foreign import vorn "#readAll" primReadAll :: Int -> Int -> Int
foreign import vorn "#pathChar" primPathChar :: Int -> Int -> Int
foreign import vorn "#openFile" primOpenFile :: Int -> Int -> Int
foreign import vorn "#closeFile" primCloseFile :: Int -> Int -> Int

foreign import vorn "#errorChar" primErrorChar :: Int -> Int -> Int
foreign import vorn "#errorRaise" primErrorRaise :: Int -> a

-------------------------------------------------------------------------------
-- Classes

class Eq a where
  (==), (/=) :: a -> a -> Bool
  x /= y = not (x == y)
  x == y = not (x /= y)

class Eq a => Ord a where
  compare :: a -> a -> Ordering
  (<), (<=), (>), (>=) :: a -> a -> Bool
  max, min :: a -> a -> a
  compare x y = if x == y then EQ else if x <= y then LT else GT
  x <= y = case compare x y of
             GT -> False
             _ -> True
  x < y = case compare x y of
            LT -> True
            _ -> False
  x >= y = case compare x y of
             LT -> False
             _ -> True
  x > y = case compare x y of
            GT -> True
            _ -> False
  max x y = if x <= y then y else x
  min x y = if x <= y then x else y

class Show a where
  showsPrec :: Int -> a -> ShowS
  show :: a -> String
  showList :: [a] -> ShowS
  showsPrec _ x s = show x ++ s
  show x = showsPrec 0 x ""
  showList xs = primShowListDefault xs

class Read a where
  readsPrec :: Int -> ReadS a
  readList :: ReadS [a]
  readList s = primReadListDefault s

class Enum a where
  succ, pred :: a -> a
  toEnum :: Int -> a
  fromEnum :: a -> Int
  enumFrom :: a -> [a]
  enumFromThen :: a -> a -> [a]
  enumFromTo :: a -> a -> [a]
  enumFromThenTo :: a -> a -> a -> [a]
  succ x = toEnum (fromEnum x + 1)
  pred x = toEnum (fromEnum x - 1)
  enumFrom x = map toEnum (enumFrom (fromEnum x))
  enumFromThen x y = map toEnum (enumFromThen (fromEnum x) (fromEnum y))
  enumFromTo x y = map toEnum (enumFromTo (fromEnum x) (fromEnum y))
  enumFromThenTo x y z = map toEnum (enumFromThenTo (fromEnum x) (fromEnum y) (fromEnum z))

class Bounded a where
  minBound, maxBound :: a

class (Eq a, Show a) => Num a where
  (+), (-), (*) :: a -> a -> a
  negate, abs, signum :: a -> a
  fromInteger :: Integer -> a
  x - y = x + negate y
  negate x = 0 - x

class (Num a, Ord a) => Real a where
  toRational :: a -> Rational

class (Real a, Enum a) => Integral a where
  quot, rem, div, mod :: a -> a -> a
  quotRem, divMod :: a -> a -> (a, a)
  toInteger :: a -> Integer
  n `quot` d = fst (quotRem n d)
  n `rem` d = snd (quotRem n d)
  n `div` d = fst (divMod n d)
  n `mod` d = snd (divMod n d)
  divMod n d = case quotRem n d of
                 (q, r) -> if signum r == negate (signum d) then (q - 1, r + d) else (q, r)

class Num a => Fractional a where
  (/) :: a -> a -> a
  recip :: a -> a
  fromRational :: Rational -> a
  recip x = 1 / x
  x / y = x * recip y

class Fractional a => Floating a where
  pi :: a
  exp, log, sqrt :: a -> a
  (**), logBase :: a -> a -> a
  sin, cos, tan :: a -> a
  x ** y = exp (log x * y)
  logBase x y = log y / log x
  tan x = sin x / cos x

class (Real a, Fractional a) => RealFrac a where
  properFraction :: Integral b => a -> (b, a)
  truncate, round, ceiling, floor :: Integral b => a -> b
  truncate x = fst (properFraction x)
  round x = case properFraction x of
              (n, r) -> primRoundWith n r (if r < 0 then n - 1 else n + 1)
  ceiling x = case properFraction x of
                (n, r) -> if r > 0 then n + 1 else n
  floor x = case properFraction x of
              (n, r) -> if r < 0 then n - 1 else n

class Functor f where
  fmap :: (a -> b) -> f a -> f b

-- Not a superclass of Monad, so that Haskell 98 monads need no instance of
-- it; programs that declare one compile as well.
class Functor f => Applicative f where
  pure :: a -> f a
  (<*>) :: f (a -> b) -> f a -> f b
  (*>) :: f a -> f b -> f b
  (<*) :: f a -> f b -> f a
  a *> b = fmap (const id) a <*> b
  a <* b = fmap const a <*> b

class Monad m where
  (>>=) :: m a -> (a -> m b) -> m b
  (>>) :: m a -> m b -> m b
  return :: a -> m a
  fail :: String -> m a
  m >> k = m >>= (\_ -> k)
  fail s = error s


-------------------------------------------------------------------------------
-- Types declared here (unit, tuples, Bool and lists are built in)

data Maybe a = Nothing | Just a deriving (Eq, Ord, Show, Read)
data Either a b = Left a | Right b deriving (Eq, Ord, Show, Read)

-------------------------------------------------------------------------------
-- Errors

-- The whole message is forced before the first character reaches the
-- machine, so an error met while the message is built cannot mix two texts.
error :: String -> a
error s = primRaise 0 s

undefined :: a
undefined = error "Prelude.undefined"

primRaise :: Int -> String -> a
primRaise start s = primSeq (primForceString s) (primErrorRaise (primErrorChars start s))

primErrorChars :: Int -> String -> Int
primErrorChars acc [] = acc
primErrorChars acc (c:cs) = primSeq acc (primErrorChars (primErrorChar (primCharToInt c) acc) cs)

primForceString :: String -> ()
primForceString [] = ()
primForceString (c:cs) = primSeq c (primForceString cs)

-- An IO failure: raised with the mark of an uncaught IO error.  The mark's
-- call depends on the message, so that each failure starts a chain of its
-- own (a constant call would be one shared node, evaluated once).
primIOFail :: String -> a
primIOFail s = primRaise (primErrorChar (-2) (primSeq s 0)) s

-------------------------------------------------------------------------------
-- Basic combinators

seq :: a -> b -> b
seq a b = primSeq a (id b)

($!) :: (a -> b) -> a -> b
f $! x = primSeq x (f x)

id :: a -> a
id x = x

const :: a -> b -> a
const x _ = x

(.) :: (b -> c) -> (a -> b) -> a -> c
(f . g) x = f (g x)

flip :: (a -> b -> c) -> b -> a -> c
flip f x y = f y x

($) :: (a -> b) -> a -> b
f $ x = f x

until :: (a -> Bool) -> (a -> a) -> a -> a
until p f x = if p x then x else until p f (f x)

asTypeOf :: a -> a -> a
asTypeOf x _ = x

-------------------------------------------------------------------------------
-- Bool

(&&) :: Bool -> Bool -> Bool
True && x = x
False && _ = False

(||) :: Bool -> Bool -> Bool
True || _ = True
False || x = x

not :: Bool -> Bool
not True = False
not False = True

otherwise :: Bool
otherwise = True

instance Eq Bool where
  True == True = True
  False == False = True
  _ == _ = False

instance Ord Bool where
  compare x y = compare (fromEnum x) (fromEnum y)
  x <= y = fromEnum x <= fromEnum y

instance Show Bool where
  showsPrec _ True = showString "True"
  showsPrec _ False = showString "False"

instance Read Bool where
  readsPrec _ = readParen False (\r -> [(True, s) | ("True", s) <- lex r] ++ [(False, s) | ("False", s) <- lex r])

instance Enum Bool where
  succ False = True
  succ True = error "Prelude.Enum.Bool.succ: bad argument"
  pred True = False
  pred False = error "Prelude.Enum.Bool.pred: bad argument"
  fromEnum False = 0
  fromEnum True = 1
  toEnum n = if n == 0 then False else if n == 1 then True else error "Prelude.Enum.Bool.toEnum: bad argument"
  enumFrom x = enumFromTo x True
  enumFromThen x y = enumFromThenTo x y (fromEnum y >= fromEnum x)

instance Bounded Bool where
  minBound = False
  maxBound = True

-------------------------------------------------------------------------------
-- Ordering (declared before the classes, so its instances are written here)

instance Eq Ordering where
  x == y = fromEnum x == fromEnum y

instance Ord Ordering where
  compare x y = compare (fromEnum x) (fromEnum y)
  x <= y = fromEnum x <= fromEnum y

instance Enum Ordering where
  succ x = if fromEnum x == 2 then error "Prelude.Enum.Ordering.succ: bad argument" else toEnum (fromEnum x + 1)
  pred x = if fromEnum x == 0 then error "Prelude.Enum.Ordering.pred: bad argument" else toEnum (fromEnum x - 1)
  fromEnum LT = 0
  fromEnum EQ = 1
  fromEnum GT = 2
  toEnum n = if n == 0 then LT else if n == 1 then EQ else if n == 2 then GT
             else error "Prelude.Enum.Ordering.toEnum: bad argument"
  enumFrom x = enumFromTo x GT
  enumFromThen x y = enumFromThenTo x y (if fromEnum y >= fromEnum x then GT else LT)

instance Bounded Ordering where
  minBound = LT
  maxBound = GT

instance Show Ordering where
  showsPrec _ LT = showString "LT"
  showsPrec _ EQ = showString "EQ"
  showsPrec _ GT = showString "GT"

instance Read Ordering where
  readsPrec _ = readParen False (\r -> [(LT, s) | ("LT", s) <- lex r] ++ [(EQ, s) | ("EQ", s) <- lex r]
                                       ++ [(GT, s) | ("GT", s) <- lex r])

-------------------------------------------------------------------------------
-- Unit

-- The unit's instances match (), as derived ones do, so that they force their
-- arguments: (undefined :: ()) == () and show (undefined :: ()) both fail.
instance Eq () where
  () == () = True

instance Ord () where
  compare () () = EQ

instance Show () where
  showsPrec _ () = showString "()"

instance Read () where
  readsPrec _ = readParen False (\r -> [((), t) | s <- primLexIs '(' r, t <- primLexIs ')' s])

instance Enum () where
  fromEnum () = 0
  toEnum n = if n == 0 then () else error "Prelude.Enum.().toEnum: bad argument"
  enumFrom () = [()]
  enumFromThen () () = repeat ()

instance Bounded () where
  minBound = ()
  maxBound = ()

-------------------------------------------------------------------------------
-- Int

instance Eq Int where
  x == y = primIntEq x y
  x /= y = primChoose (primIntEqualTest x y) True False

instance Ord Int where
  x <= y = primIntLe x y
  x < y = primChoose (primIntLeqTest y x) True False
  x >= y = primIntLe y x
  x > y = primChoose (primIntLeqTest x y) True False
  compare x y = primChoose (primIntEqualTest x y) (primChoose (primIntLeqTest x y) GT LT) EQ
  max x y = primChoose (primIntLeqTest x y) x y
  min x y = primChoose (primIntLeqTest x y) y x

instance Num Int where
  x + y = primIntAdd x y
  x - y = primIntSub x y
  x * y = primIntMul x y
  negate x = primIntSub 0 x
  abs x = if primIntLe 0 x then x else primIntSub 0 x
  signum x = if primIntEq x 0 then 0 else if primIntLe 0 x then 1 else (-1)
  fromInteger n = primIntegerToInt n

instance Real Int where
  toRational x = primIntToInteger x :% 1

instance Integral Int where
  quot x y = primChoose (primIntEqualTest y 0) (primIntQuot x y) primDivZero
  rem x y = primChoose (primIntEqualTest y 0) (primIntRem x y) primDivZero
  div x y = primChoose (primIntEqualTest y 0) (primIntDiv x y) primDivZero
  mod x y = primChoose (primIntEqualTest y 0) (primIntMod x y) primDivZero
  quotRem x y = if primIntEq y 0 then primDivZero else (primIntQuot x y, primIntRem x y)
  divMod x y = if primIntEq y 0 then primDivZero else (primIntDiv x y, primIntMod x y)
  toInteger x = primIntToInteger x

primDivZero :: a
primDivZero = error "divide by zero"

-- The remainder is computed from the quotient, which is right under wrapping
-- too (minBound `rem` (-1) is 0).
primIntRem :: Int -> Int -> Int
primIntRem x y = primIntSub x (primIntMul y (primIntQuot x y))

-- Floor division from the truncating quotient q; never computed through the
-- remainder's subtraction, which could overflow near minBound. q is one too
-- high exactly when the truncating remainder x - y * q differs from the
-- floor one, #mod (they differ when they are not 0 and their signs do).
primIntDiv :: Int -> Int -> Int
primIntDiv x y = primIntDivFix (primIntQuot x y) x y

primIntDivFix :: Int -> Int -> Int -> Int
primIntDivFix q x y = primChoose (primIntEqualTest (primIntSub x (primIntMul y q)) (primIntMod x y)) (primIntSub q 1) q

instance Bounded Int where
  minBound = -536870912
  maxBound = 536870911

-- Enumerations never step past the bounds: each step is tested before the
-- addition, so [x .. maxBound] ends.
instance Enum Int where
  succ x = if x == maxBound then error "Prelude.Enum.succ{Int}: tried to take `succ' of maxBound" else x + 1
  pred x = if x == minBound then error "Prelude.Enum.pred{Int}: tried to take `pred' of minBound" else x - 1
  toEnum x = x
  fromEnum x = x
  enumFrom x = primIntFromTo x maxBound
  enumFromTo x y = primIntFromTo x y
  enumFromThen x y = primIntFromThenTo x y (if y >= x then maxBound else minBound)
  enumFromThenTo x y z = primIntFromThenTo x y z

primIntFromTo :: Int -> Int -> [Int]
primIntFromTo x y = if primIntLe x y then primIntUpTo x y else []

primIntUpTo :: Int -> Int -> [Int]
primIntUpTo i y = i : primChoose (primIntEqualTest i y) (primIntUpTo (primIntAdd i 1) y) []

primIntFromThenTo :: Int -> Int -> Int -> [Int]
primIntFromThenTo x1 x2 y =
  if x2 >= x1
    then (if x1 > y then [] else primIntStepUp x1 (primIntSub x2 x1) y)
    else (if x1 < y then [] else primIntStepDown x1 (primIntSub x2 x1) y)

-- d is the step as the machine computed it; when the true step does not fit
-- (it wrapped), at most two elements exist.
primIntStepUp :: Int -> Int -> Int -> [Int]
primIntStepUp i d y =
  if d < 0
    then i : (if primIntAdd i d <= y then [primIntAdd i d] else [])
    else primIntGoUp d y i

-- The step and the limit come before the element: a worker whose next
-- argument is computed from a later argument passed on unchanged runs in
-- time that grows with the square of its steps on the machine.
primIntGoUp :: Int -> Int -> Int -> [Int]
primIntGoUp d y i = i : (if y >= primIntAdd minBound d && i <= primIntSub y d then primIntGoUp d y (primIntAdd i d) else [])

primIntStepDown :: Int -> Int -> Int -> [Int]
primIntStepDown i d y =
  if d > 0
    then i : (if primIntAdd i d >= y then [primIntAdd i d] else [])
    else primIntGoDown d y i

primIntGoDown :: Int -> Int -> Int -> [Int]
primIntGoDown d y i = i : (if y <= primIntAdd maxBound d && i >= primIntSub y d then primIntGoDown d y (primIntAdd i d) else [])

instance Show Int where
  showsPrec d n = if n < 0 && d > 6 then showChar '(' . primShowsInt n . showChar ')' else primShowsInt n

instance Read Int where
  readsPrec _ = primReadsSigned

-- Digits are taken from the non-positive value, so minBound prints without
-- being negated.
primShowsInt :: Int -> ShowS
primShowsInt n r = if n < 0 then '-' : primShowsNeg n r else primShowsNeg (negate n) r

primShowsNeg :: Int -> ShowS
primShowsNeg n r =
  if n > (-10)
    then primIntToChar (48 - n) : r
    else primShowsNeg (primIntQuot n 10) (primIntToChar (48 - primIntRem n 10) : r)

-- Reads an optionally negative decimal number, in parentheses or not.
-- A plain run of digits ending the text or followed by a blank or a closing
-- bracket or comma is read at once, as lex would cut it; anything else (a
-- sign, parentheses, a radix prefix, a fraction or an exponent) takes the
-- general way through lex.
primReadsSigned :: Num a => ReadS a
primReadsSigned r =
  case dropWhile isSpace r of
    s@(c : t) -> if isDigit c then primDigitRun (primReadsSignedBare s) False 0 s
                 else if c == '-' then primReadsMinus (readParen False primReadsSignedBare r) t
                 else if c == '(' then primReadsParen (readParen False primReadsInParens r) t
                 else readParen False primReadsInParens r
    [] -> []

-- After an opening parenthesis: a plain number, optionally negative, then
-- the closing parenthesis, read at once; the general reading for anything
-- else.
primReadsParen :: Num a => [(a, String)] -> String -> [(a, String)]
primReadsParen general t =
  case dropWhile isSpace t of
    (c : u) -> if isDigit c then primParenRun general False 0 (c : u)
               else if c == '-' then (case u of
                                        (d : _) -> if isDigit d then primParenRun general True 0 u else general
                                        [] -> general)
               else general
    [] -> general

primParenRun :: Num a => [(a, String)] -> Bool -> Int -> String -> [(a, String)]
primParenRun general neg n t =
  n `seq` (case t of
             (c : t') -> if isDigit c then primParenRun general neg (n * 10 + (primCharToInt c - 48)) t'
                         else if primPlainEnd t then (case dropWhile isSpace t of
                                                        (')' : u) -> [(primSignedValue neg n, u)]
                                                        _ -> general)
                         else general
             [] -> general)

-- What primReadsSignedBare reads, a plain number at once: the reading
-- within parentheses.
primReadsInParens :: Num a => ReadS a
primReadsInParens r =
  case dropWhile isSpace r of
    s@(c : t) -> if isDigit c then primDigitRun (primReadsSignedBare s) False 0 s
                 else if c == '-' then primReadsMinus (primReadsSignedBare r) t
                 else primReadsSignedBare r
    [] -> []

-- A minus sign and a plain run of digits, read at once as above; the
-- general reading is given for anything else.
primReadsMinus :: Num a => [(a, String)] -> String -> [(a, String)]
primReadsMinus general t =
  case t of
    (d : _) -> if isDigit d then primDigitRun general True 0 t else general
    [] -> general

-- The value of the digits is taken as they are passed (wrapping as the
-- sum of digit values times powers of ten does); the general reading is
-- the answer if the digits do not end plainly.
primDigitRun :: Num a => [(a, String)] -> Bool -> Int -> String -> [(a, String)]
primDigitRun general neg n t =
  n `seq` (case t of
             (c : t') -> if isDigit c then primDigitRun general neg (n * 10 + (primCharToInt c - 48)) t'
                         else if primPlainEnd t then [(primSignedValue neg n, t)]
                         else general
             [] -> [(primSignedValue neg n, [])])

primSignedValue :: Num a => Bool -> Int -> a
primSignedValue neg n = if neg then negate (fromInteger (primIntToInteger n)) else fromInteger (primIntToInteger n)

primPlainEnd :: String -> Bool
primPlainEnd [] = True
primPlainEnd (c : _) = isSpace c || c == ',' || c == ')' || c == ']' || c == '}'

primReadsSignedBare :: Num a => ReadS a
primReadsSignedBare r =
  [(fromInteger (primIntToInteger n), s) | (tok, s) <- lex r, n <- primReadDecToken tok]
  ++ [(negate (fromInteger (primIntToInteger n)), t) | ("-", s) <- lex r, (tok, t) <- lex s, n <- primReadDecToken tok]

primReadDecToken :: String -> [Int]
primReadDecToken tok =
  case tok of
    ('0' : r : ds) -> if (r == 'x' || r == 'X') && not (null ds) && all isHexDigit ds then [primRadixValue 16 ds]
                      else if (r == 'o' || r == 'O') && not (null ds) && all isOctDigit ds then [primRadixValue 8 ds]
                      else primReadDecimal tok
    _ -> primReadDecimal tok

primReadDecimal :: String -> [Int]
primReadDecimal tok = if not (null tok) && all isDigit tok then [primDecValue tok] else []

primRadixValue :: Int -> String -> Int
primRadixValue base ds = foldl (\n c -> n * base + digitToInt c) 0 ds

primDecValue :: String -> Int
primDecValue ds = foldl (\n c -> n * 10 + digitToInt c) 0 ds

-------------------------------------------------------------------------------
-- Integer: the same machine integer as Int

instance Eq Integer where
  x == y = primIntEq (primIntegerToInt x) (primIntegerToInt y)

instance Ord Integer where
  compare x y = compare (primIntegerToInt x) (primIntegerToInt y)
  x <= y = primIntLe (primIntegerToInt x) (primIntegerToInt y)
  x < y = not (primIntLe (primIntegerToInt y) (primIntegerToInt x))
  x >= y = primIntLe (primIntegerToInt y) (primIntegerToInt x)
  x > y = not (primIntLe (primIntegerToInt x) (primIntegerToInt y))

instance Num Integer where
  x + y = primIntToInteger (primIntAdd (primIntegerToInt x) (primIntegerToInt y))
  x - y = primIntToInteger (primIntSub (primIntegerToInt x) (primIntegerToInt y))
  x * y = primIntToInteger (primIntMul (primIntegerToInt x) (primIntegerToInt y))
  negate x = primIntToInteger (negate (primIntegerToInt x))
  abs x = primIntToInteger (abs (primIntegerToInt x))
  signum x = primIntToInteger (signum (primIntegerToInt x))
  fromInteger x = x

instance Real Integer where
  toRational x = x :% 1

instance Integral Integer where
  quot x y = primIntToInteger (quot (primIntegerToInt x) (primIntegerToInt y))
  rem x y = primIntToInteger (rem (primIntegerToInt x) (primIntegerToInt y))
  div x y = primIntToInteger (div (primIntegerToInt x) (primIntegerToInt y))
  mod x y = primIntToInteger (mod (primIntegerToInt x) (primIntegerToInt y))
  quotRem x y = (quot x y, rem x y)
  divMod x y = (div x y, mod x y)
  toInteger x = x

instance Enum Integer where
  succ x = x + 1
  pred x = x - 1
  toEnum x = primIntToInteger x
  fromEnum x = primIntegerToInt x
  enumFrom x = map primIntToInteger (enumFrom (primIntegerToInt x))
  enumFromTo x y = map primIntToInteger (enumFromTo (primIntegerToInt x) (primIntegerToInt y))
  enumFromThen x y = map primIntToInteger (enumFromThen (primIntegerToInt x) (primIntegerToInt y))
  enumFromThenTo x y z = map primIntToInteger (enumFromThenTo (primIntegerToInt x) (primIntegerToInt y) (primIntegerToInt z))

instance Show Integer where
  showsPrec d n = showsPrec d (primIntegerToInt n)

instance Read Integer where
  readsPrec _ = primReadsSigned

-------------------------------------------------------------------------------
-- Double and Float: whole numbers held as machine integers

instance Eq Double where
  x == y = primIntEq (primDoubleToInt x) (primDoubleToInt y)

instance Ord Double where
  compare x y = compare (primDoubleToInt x) (primDoubleToInt y)
  x <= y = primIntLe (primDoubleToInt x) (primDoubleToInt y)

instance Num Double where
  x + y = primIntToDouble (primIntAdd (primDoubleToInt x) (primDoubleToInt y))
  x - y = primIntToDouble (primIntSub (primDoubleToInt x) (primDoubleToInt y))
  x * y = primIntToDouble (primIntMul (primDoubleToInt x) (primDoubleToInt y))
  negate x = primIntToDouble (negate (primDoubleToInt x))
  abs x = primIntToDouble (abs (primDoubleToInt x))
  signum x = primIntToDouble (signum (primDoubleToInt x))
  fromInteger x = primIntToDouble (primIntegerToInt x)

instance Real Double where
  toRational x = primIntToInteger (primDoubleToInt x) :% 1

instance Fractional Double where
  x / y = primIntToDouble (primRoundDiv (primDoubleToInt x) (primDoubleToInt y))
  fromRational r = primIntToDouble (primRoundDiv (primIntegerToInt (numerator r)) (primIntegerToInt (denominator r)))

instance RealFrac Double where
  properFraction x = (fromInteger (primIntToInteger (primDoubleToInt x)), 0)
  truncate x = fromInteger (primIntToInteger (primDoubleToInt x))
  round x = fromInteger (primIntToInteger (primDoubleToInt x))
  ceiling x = fromInteger (primIntToInteger (primDoubleToInt x))
  floor x = fromInteger (primIntToInteger (primDoubleToInt x))

instance Floating Double where
  pi = 3
  exp x = primNoFloat "exp"
  log x = primNoFloat "log"
  sqrt x = primIntToDouble (primIntSqrt (primDoubleToInt x))
  sin x = primNoFloat "sin"
  cos x = primNoFloat "cos"

instance Enum Double where
  succ x = x + 1
  pred x = x - 1
  toEnum x = primIntToDouble x
  fromEnum x = primDoubleToInt x
  enumFrom x = map primIntToDouble (enumFrom (primDoubleToInt x))
  enumFromTo x y = map primIntToDouble (enumFromTo (primDoubleToInt x) (primDoubleToInt y))
  enumFromThen x y = map primIntToDouble (enumFromThen (primDoubleToInt x) (primDoubleToInt y))
  enumFromThenTo x y z = map primIntToDouble (enumFromThenTo (primDoubleToInt x) (primDoubleToInt y) (primDoubleToInt z))

instance Show Double where
  showsPrec d x = showParen (x < 0 && d > 6) (primShowsInt (primDoubleToInt x) . showString ".0")

instance Read Double where
  readsPrec _ = readParen False primReadsDoubleBare

instance Eq Float where
  x == y = primIntEq (primFloatToInt x) (primFloatToInt y)

instance Ord Float where
  compare x y = compare (primFloatToInt x) (primFloatToInt y)
  x <= y = primIntLe (primFloatToInt x) (primFloatToInt y)

instance Num Float where
  x + y = primIntToFloat (primIntAdd (primFloatToInt x) (primFloatToInt y))
  x - y = primIntToFloat (primIntSub (primFloatToInt x) (primFloatToInt y))
  x * y = primIntToFloat (primIntMul (primFloatToInt x) (primFloatToInt y))
  negate x = primIntToFloat (negate (primFloatToInt x))
  abs x = primIntToFloat (abs (primFloatToInt x))
  signum x = primIntToFloat (signum (primFloatToInt x))
  fromInteger x = primIntToFloat (primIntegerToInt x)

instance Real Float where
  toRational x = primIntToInteger (primFloatToInt x) :% 1

instance Fractional Float where
  x / y = primIntToFloat (primRoundDiv (primFloatToInt x) (primFloatToInt y))
  fromRational r = primIntToFloat (primRoundDiv (primIntegerToInt (numerator r)) (primIntegerToInt (denominator r)))

instance Show Float where
  showsPrec d x = showsPrec d (primIntToDouble (primFloatToInt x))

instance Read Float where
  readsPrec d s = [(primIntToFloat (primDoubleToInt x), t) | (x, t) <- readsPrec d s]

instance RealFrac Float where
  properFraction x = (fromInteger (primIntToInteger (primFloatToInt x)), 0)
  truncate x = fromInteger (primIntToInteger (primFloatToInt x))
  round x = fromInteger (primIntToInteger (primFloatToInt x))
  ceiling x = fromInteger (primIntToInteger (primFloatToInt x))
  floor x = fromInteger (primIntToInteger (primFloatToInt x))

instance Floating Float where
  pi = 3
  exp x = primNoFloat "exp"
  log x = primNoFloat "log"
  sqrt x = primIntToFloat (primIntSqrt (primFloatToInt x))
  sin x = primNoFloat "sin"
  cos x = primNoFloat "cos"

instance Enum Float where
  succ x = x + 1
  pred x = x - 1
  toEnum x = primIntToFloat x
  fromEnum x = primFloatToInt x
  enumFrom x = map primIntToFloat (enumFrom (primFloatToInt x))
  enumFromTo x y = map primIntToFloat (enumFromTo (primFloatToInt x) (primFloatToInt y))
  enumFromThen x y = map primIntToFloat (enumFromThen (primFloatToInt x) (primFloatToInt y))
  enumFromThenTo x y z = map primIntToFloat (enumFromThenTo (primFloatToInt x) (primFloatToInt y) (primFloatToInt z))

primNoFloat :: String -> a
primNoFloat name = error ("Prelude." ++ name ++ ": no floating-point arithmetic")

-- Division rounded to the nearest whole number, halves away from zero, as
-- floating literals are rounded.
primRoundDiv :: Int -> Int -> Int
primRoundDiv x y =
  if y == 0 then primDivZero
  else if (x < 0) == (y < 0)
    then quot (abs x + quot (abs y) 2) (abs y)
    else negate (quot (abs x + quot (abs y) 2) (abs y))

-- The largest r with r * r <= n, by Newton's method from above.
primIntSqrt :: Int -> Int
primIntSqrt n = if n < 0 then primNoFloat "sqrt" else if n < 2 then n else primSqrtIter n (quot n 2 + 1)

primSqrtIter :: Int -> Int -> Int
primSqrtIter n r = if quot (r + quot n r) 2 >= r then r else primSqrtIter n (quot (r + quot n r) 2)

-- Reads digits [. digits] [e [sign] digits], rounded to a whole number.
primReadsDoubleBare :: ReadS Double
primReadsDoubleBare r =
  [(primIntToDouble n, s) | (tok, s) <- lex r, n <- primReadFloatToken tok]
  ++ [(primIntToDouble (negate n), t) | ("-", s) <- lex r, (tok, t) <- lex s, n <- primReadFloatToken tok]

primReadFloatToken :: String -> [Int]
primReadFloatToken tok =
  case span isDigit tok of
    (ds, rest) -> if null ds then [] else primReadFrac ds rest

primReadFrac :: String -> String -> [Int]
primReadFrac ds ('.':rest) =
  case span isDigit rest of
    (fs, rest2) -> if null fs then [] else primReadExp (ds ++ fs) (length fs) rest2
primReadFrac ds rest = primReadExp ds 0 rest

primReadExp :: String -> Int -> String -> [Int]
primReadExp mant scale [] = [primScale (primDecValue mant) (negate scale)]
primReadExp mant scale (e:rest) =
  if e == 'e' || e == 'E'
    then (case rest of
            ('-':ds) -> primReadExpDigits mant scale (-1) ds
            ('+':ds) -> primReadExpDigits mant scale 1 ds
            ds -> primReadExpDigits mant scale 1 ds)
    else []

primReadExpDigits :: String -> Int -> Int -> String -> [Int]
primReadExpDigits mant scale sign ds =
  if not (null ds) && all isDigit ds
    then [primScale (primDecValue mant) (sign * primDecValue ds - scale)]
    else []

primScale :: Int -> Int -> Int
primScale m e =
  if e >= 0 then m * 10 ^ e
  else if e < (-9) then 0
  else primRoundDiv m (10 ^ negate e)

-------------------------------------------------------------------------------
-- Char: a Latin-1 code 0 .. 255

instance Eq Char where
  c == d = primCharEq c d
  c /= d = primChoose (primCharEqualTest c d) True False

instance Ord Char where
  c <= d = primCharLe c d
  c < d = primChoose (primCharLeqTest d c) True False
  c >= d = primCharLe d c
  c > d = primChoose (primCharLeqTest c d) True False
  compare c d = primChoose (primCharEqualTest c d) (primChoose (primCharLeqTest c d) GT LT) EQ

instance Enum Char where
  succ c = if c == '\255' then error "Prelude.Enum.Char.succ: bad argument" else primIntToChar (ord c + 1)
  pred c = if c == '\0' then error "Prelude.Enum.Char.pred: bad argument" else primIntToChar (ord c - 1)
  toEnum n = chr n
  fromEnum c = primCharToInt c
  enumFrom c = enumFromTo c '\255'
  enumFromTo c d = map primIntToChar (enumFromTo (primCharToInt c) (primCharToInt d))
  enumFromThen c d = enumFromThenTo c d (if d >= c then '\255' else '\0')
  enumFromThenTo c d e = map primIntToChar (enumFromThenTo (primCharToInt c) (primCharToInt d) (primCharToInt e))

instance Bounded Char where
  minBound = '\0'
  maxBound = '\255'

instance Show Char where
  showsPrec _ '\'' = showString "'\\''"
  showsPrec _ c = showChar '\'' . showLitChar c . showChar '\''
  showList cs = showChar '"' . primShowLitString cs

instance Read Char where
  readsPrec _ = readParen False (\r -> [(c, t) | ('\'' : s, t) <- lex r, (c, "'") <- readLitChar s])
  readList r = readParen False (\r1 -> [(l, t) | ('"' : s, t) <- lex r1, (l, _) <- primReadStringBody s]) r
               ++ primReadListDefault r

primShowLitString :: String -> ShowS
primShowLitString [] = showChar '"'
primShowLitString ('"' : cs) = showString "\\\"" . primShowLitString cs
primShowLitString (c : cs) = showLitChar c . primShowLitString cs

-- The characters of a string literal up to its closing quote, gathered in
-- reverse: a long literal is read in a loop, not in nested alternatives.
primReadStringBody :: String -> [(String, String)]
primReadStringBody s = primReadStringAcc [] s

primReadStringAcc :: String -> String -> [(String, String)]
primReadStringAcc acc ('"' : s) = [(reverse acc, s)]
primReadStringAcc acc ('\\' : '&' : s) = primReadStringAcc acc s
primReadStringAcc acc ('\\' : c : s) =
  if isSpace c
    then (case dropWhile isSpace s of
            ('\\' : t) -> primReadStringAcc acc t
            _ -> [])
    else primReadStringChar acc ('\\' : c : s)
primReadStringAcc acc s = primReadStringChar acc s

primReadStringChar :: String -> String -> [(String, String)]
primReadStringChar acc s = case readLitChar s of
                             [(c, t)] -> primReadStringAcc (c : acc) t
                             _ -> []

ord :: Char -> Int
ord c = primCharToInt c

chr :: Int -> Char
chr n = if n >= 0 && n <= 255 then primIntToChar n else error "Prelude.chr: bad argument"

-- Above the blank the only space is the no-break space, so a printable
-- character is told in two comparisons.
isSpace :: Char -> Bool
isSpace c = if c > ' ' then c == '\160' else if c == ' ' then True else if c >= '\t' then c <= '\r' else False

-- The character classes test with if rather than through && and ||, and
-- the ASCII ranges first.
isDigit :: Char -> Bool
isDigit c = if c >= '0' then c <= '9' else False

isOctDigit :: Char -> Bool
isOctDigit c = if c >= '0' then c <= '7' else False

isHexDigit :: Char -> Bool
isHexDigit c = if c <= '9' then c >= '0' else if c <= 'F' then c >= 'A' else if c <= 'f' then c >= 'a' else False

isUpper :: Char -> Bool
isUpper c = if c <= 'Z' then c >= 'A' else if c < '\192' then False else if c <= '\222' then c /= '\215' else False

-- The micro sign is a lower-case letter; the ordinal indicators are
-- letters of neither case.
isLower :: Char -> Bool
isLower c = if c <= 'z' then c >= 'a' else if c >= '\223' then c /= '\247' else c == '\181'

-- Above z: the two ordinal indicators and the micro sign, then every code
-- from 192 on but the multiplication and division signs.
isAlpha :: Char -> Bool
isAlpha c =
  if c <= 'Z' then c >= 'A'
  else if c <= 'z' then c >= 'a'
  else if c < '\192' then (if c == '\170' then True else if c == '\181' then True else c == '\186')
  else if c == '\215' then False else c /= '\247'

-- Letters and every number: the superscript digits and the vulgar
-- fractions too, not only the decimal digits.
isAlphaNum :: Char -> Bool
isAlphaNum c =
  if c <= '9' then c >= '0'
  else if c < '\170' then isAlpha c
  else if c < '\192' then (if c >= '\188' then c <= '\190' else if c == '\178' then True else if c == '\179' then True
                           else if c == '\185' then True else isAlpha c)
  else isAlpha c

toUpper :: Char -> Char
toUpper c =
  if c <= 'z' then (if c >= 'a' then primIntToChar (ord c - 32) else c)
  else if c < '\224' then c
  else if c == '\247' then c
  else if c == '\255' then c
  else primIntToChar (ord c - 32)

toLower :: Char -> Char
toLower c =
  if c <= 'Z' then (if c >= 'A' then primIntToChar (ord c + 32) else c)
  else if c < '\192' then c
  else if c > '\222' then c
  else if c == '\215' then c
  else primIntToChar (ord c + 32)

digitToInt :: Char -> Int
digitToInt c =
  if isDigit c then ord c - ord '0'
  else if c >= 'a' && c <= 'f' then ord c - ord 'a' + 10
  else if c >= 'A' && c <= 'F' then ord c - ord 'A' + 10
  else error ("Char.digitToInt: not a digit " ++ show c)

intToDigit :: Int -> Char
intToDigit i =
  if i >= 0 && i <= 9 then primIntToChar (ord '0' + i)
  else if i >= 10 && i <= 15 then primIntToChar (ord 'a' + i - 10)
  else error ("Char.intToDigit: not a digit " ++ show i)

-- Control character names, indexed by code (32 is SP).
primAsciiTab :: [String]
primAsciiTab = ["NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                "BS", "HT", "LF", "VT", "FF", "CR", "SO", "SI",
                "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US", "SP"]

showLitChar :: Char -> ShowS
showLitChar c =
  if c > '\DEL' then showChar '\\' . primProtectEsc isDigit (shows (ord c))
  else if c == '\DEL' then showString "\\DEL"
  else if c == '\\' then showString "\\\\"
  else if c >= ' ' then showChar c
  else if c == '\a' then showString "\\a"
  else if c == '\b' then showString "\\b"
  else if c == '\f' then showString "\\f"
  else if c == '\n' then showString "\\n"
  else if c == '\r' then showString "\\r"
  else if c == '\t' then showString "\\t"
  else if c == '\v' then showString "\\v"
  else if c == '\SO' then primProtectEsc (== 'H') (showString "\\SO")
  else showChar '\\' . showString (primAsciiTab !! ord c)

-- "\&" keeps an escape from running into the character after it.
primProtectEsc :: (Char -> Bool) -> ShowS -> ShowS
primProtectEsc p f = f . primProtectCont p

primProtectCont :: (Char -> Bool) -> ShowS
primProtectCont p [] = []
primProtectCont p (c : s) = if p c then '\\' : '&' : c : s else c : s

readLitChar :: ReadS Char
readLitChar ('\\' : s) = [(c, t) | (c, _, t) <- primReadEscape s]
readLitChar (c : s) = [(c, s)]
readLitChar [] = []

lexLitChar :: ReadS String
lexLitChar ('\\' : s) = [('\\' : raw, t) | (_, raw, t) <- primReadEscape s]
lexLitChar (c : s) = [([c], s)]
lexLitChar [] = []

-- An escape after its backslash: the character, the text it took, the rest.
primReadEscape :: String -> [(Char, String, String)]
primReadEscape [] = []
primReadEscape (c : s) =
  if isDigit c then primNumericEscape "" isDigit 10 (c : s)
  else if c == 'x' then primNumericEscape "x" isHexDigit 16 s
  else if c == 'o' then primNumericEscape "o" isOctDigit 8 s
  else if c == '^' then primCaretEscape s
  else case lookup c primSimpleEscapes of
         Just e -> [(e, [c], s)]
         Nothing -> primNamedEscape (c : s)

primSimpleEscapes :: [(Char, Char)]
primSimpleEscapes = [('a', '\a'), ('b', '\b'), ('f', '\f'), ('n', '\n'), ('r', '\r'),
                     ('t', '\t'), ('v', '\v'), ('\\', '\\'), ('"', '"'), ('\'', '\'')]

primNumericEscape :: String -> (Char -> Bool) -> Int -> String -> [(Char, String, String)]
primNumericEscape prefix p base s =
  case span p s of
    (ds, t) -> if null ds then [] else primNumericChar (prefix ++ ds) (foldl (\n d -> n * base + digitToInt d) 0 ds) t

primNumericChar :: String -> Int -> String -> [(Char, String, String)]
primNumericChar raw n t = if n >= 0 && n <= 255 && length raw < 12 then [(primIntToChar n, raw, t)] else []

primCaretEscape :: String -> [(Char, String, String)]
primCaretEscape (d : t) = if d >= '@' && d <= '_' then [(primIntToChar (ord d - 64), ['^', d], t)] else []
primCaretEscape [] = []

-- Longest name first: SOH must win over SO.
primNamedEscape :: String -> [(Char, String, String)]
primNamedEscape s =
  case [(c, nm) | (nm, c) <- primEscapeNames, primIsPrefix nm s] of
    ((c, nm) : _) -> [(c, nm, drop (length nm) s)]
    [] -> []

primEscapeNames :: [(String, Char)]
primEscapeNames = ("DEL", '\DEL') : zip primAsciiTab (map primIntToChar [0 .. 32])

primIsPrefix :: String -> String -> Bool
primIsPrefix [] _ = True
primIsPrefix (_ : _) [] = False
primIsPrefix (x : xs) (y : ys) = x == y && primIsPrefix xs ys

-------------------------------------------------------------------------------
-- Show and Read helpers

shows :: Show a => a -> ShowS
shows x = showsPrec 0 x

showChar :: Char -> ShowS
showChar c s = c : s

showString :: String -> ShowS
showString str s = str ++ s

showParen :: Bool -> ShowS -> ShowS
showParen b p = if b then showChar '(' . p . showChar ')' else p

primShowListDefault :: Show a => [a] -> ShowS
primShowListDefault [] s = "[]" ++ s
primShowListDefault (x : xs) s = '[' : shows x (primShowListRest xs s)

primShowListRest :: Show a => [a] -> ShowS
primShowListRest [] s = ']' : s
primShowListRest (x : xs) s = ',' : shows x (primShowListRest xs s)

reads :: Read a => ReadS a
reads s = readsPrec 0 s

read :: Read a => String -> a
read s = case [x | (x, t) <- reads s, ("", "") <- lex t] of
           [x] -> x
           [] -> error "Prelude.read: no parse"
           _ -> error "Prelude.read: ambiguous parse"

readParen :: Bool -> ReadS a -> ReadS a
readParen b g = if b then primReadMandatory g else primReadOptional g

primReadOptional :: ReadS a -> ReadS a
primReadOptional g r = g r ++ primReadMandatory g r

primReadMandatory :: ReadS a -> ReadS a
primReadMandatory g r = [(x, u) | s <- primLexIs '(' r, (x, t) <- primReadOptional g s, u <- primLexIs ')' t]

-- The rests after a lexeme of one special character c: what lex gives as
-- [c], found without lexing what else might come.
primLexIs :: Char -> String -> [String]
primLexIs c s = case dropWhile isSpace s of
                  (d : t) -> if d == c then [t] else []
                  [] -> []

primReadListDefault :: Read a => ReadS [a]
primReadListDefault = readParen False (\r -> [pr | s <- primLexIs '[' r, pr <- primReadListItems s])

-- While each element has exactly one reading, the elements read so far are
-- gathered in reverse and the loop goes on; only an element read in more
-- than one way opens alternatives.  (lex gives at most one lexeme.)  The two
-- loops are local, so that they take the element's Read from here instead of
-- passing it on: a pair of functions handing each other a dictionary would
-- make new closures of each other every round, all of them kept alive.
primReadListItems :: Read a => ReadS [a]
primReadListItems s0 = [([], t) | t <- primLexIs ']' s0] ++ element [] s0
  where
    element acc s =
      case reads s of
        [(x, u)] -> more (x : acc) u
        ps -> [(primReverseOnto acc (x : xs), v) | (x, u) <- ps, (xs, v) <- more [] u]
    -- A comma or a closing bracket is the lexeme lex would give.
    more acc s =
      case dropWhile isSpace s of
        (',' : t) -> element acc t
        (']' : t) -> [(reverse acc, t)]
        _ -> lexed acc s
    lexed acc s =
      case lex s of
        [("]", t)] -> [(reverse acc, t)]
        [(",", t)] -> element acc t
        _ -> []

-- One lexeme of Haskell source: a name, an operator, a number, a character or
-- string literal, or one special character.  White space before it is skipped;
-- at the end of the input the lexeme is empty.
lex :: ReadS String
lex [] = [("", "")]
lex (c : s) =
  if isSpace c then lex (dropWhile isSpace s)
  else if c == '\'' then [('\'' : ch ++ "'", t) | (ch, '\'' : t) <- lexLitChar s, ch /= "'"]
  else if c == '"' then [('"' : str, t) | (str, t) <- primLexString s]
  else if primIsSingle c then [([c], s)]
  else if primIsSym c then (case span primIsSym s of
                              (sym, t) -> [(c : sym, t)])
  else if isAlpha c || c == '_' then (case span primIsIdChar s of
                                        (nam, t) -> [(c : nam, t)])
  else if c == '0' && primRadixAhead s then primLexRadix s
  else if isDigit c then (case span isDigit s of
                            (ds, t) -> [(c : ds ++ fe, u) | (fe, u) <- primLexFracExp t])
  else []

-- 0x1F and 0o17 are one lexeme each, as in Haskell source.
primRadixAhead :: String -> Bool
primRadixAhead (r : d : _) = (r == 'x' || r == 'X') && isHexDigit d || (r == 'o' || r == 'O') && isOctDigit d
primRadixAhead _ = False

primLexRadix :: ReadS String
primLexRadix (r : s) = case span (if r == 'x' || r == 'X' then isHexDigit else isOctDigit) s of
                         (ds, t) -> [('0' : r : ds, t)]
primLexRadix [] = []

primIsSingle :: Char -> Bool
primIsSingle c = c `elem` ",;()[]{}`"

primIsSym :: Char -> Bool
primIsSym c = c `elem` "!@#$%&*+./<=>?\\^|:-~"

primIsIdChar :: Char -> Bool
primIsIdChar c = isAlphaNum c || c == '_' || c == '\''

-- The rest of a string literal's lexeme, its pieces gathered in reverse.
primLexString :: ReadS String
primLexString s = primLexStringAcc [] s

primLexStringAcc :: [String] -> ReadS String
primLexStringAcc acc ('"' : s) = [(concat (primReverseOnto acc ["\""]), s)]
primLexStringAcc acc s = case primLexStringItem s of
                           [(ch, t)] -> primLexStringAcc (ch : acc) t
                           _ -> []

primLexStringItem :: ReadS String
primLexStringItem ('\\' : '&' : s) = [("\\&", s)]
primLexStringItem ('\\' : c : s) =
  if isSpace c
    then (case span isSpace s of
            (sp, '\\' : t) -> [('\\' : c : sp ++ "\\", t)]
            _ -> [])
    else lexLitChar ('\\' : c : s)
primLexStringItem s = lexLitChar s

primLexFracExp :: ReadS String
primLexFracExp ('.' : c : cs) =
  if isDigit c
    then (case span isDigit (c : cs) of
            (ds, t) -> [('.' : ds ++ e, u) | (e, u) <- primLexExp t])
    else [("", '.' : c : cs)]
primLexFracExp s = primLexExp s

primLexExp :: ReadS String
primLexExp (e : s) =
  if e == 'e' || e == 'E'
    then (case s of
            (c : t) -> if (c == '-' || c == '+') && not (null t) && isDigit (head t)
                         then (case span isDigit t of
                                 (ds, u) -> [(e : c : ds, u)])
                         else if isDigit c
                           then (case span isDigit s of
                                   (ds, u) -> [(e : ds, u)])
                           else [("", e : s)]
            [] -> [("", e : s)])
    else [("", e : s)]
primLexExp [] = [("", "")]

-------------------------------------------------------------------------------
-- Lists: instances

instance Eq a => Eq [a] where
  [] == [] = True
  (x : xs) == (y : ys) = x == y && xs == ys
  _ == _ = False

instance Ord a => Ord [a] where
  compare [] [] = EQ
  compare [] (_ : _) = LT
  compare (_ : _) [] = GT
  compare (x : xs) (y : ys) = case compare x y of
                                EQ -> compare xs ys
                                other -> other
  -- The comparisons go straight to the first elements that differ, through
  -- == and the elements' own comparison, with no Ordering made on the way.
  -- Each forces its arguments as compare does: the first list, then the
  -- second.
  xs < ys = case xs of
              [] -> case ys of { [] -> False; _ -> True }
              x : xs' -> case ys of { [] -> False; y : ys' -> if x == y then xs' < ys' else x < y }
  xs <= ys = case xs of
               [] -> case ys of { [] -> True; _ -> True }
               x : xs' -> case ys of { [] -> False; y : ys' -> if x == y then xs' <= ys' else x < y }
  xs > ys = case xs of
              [] -> case ys of { [] -> False; _ -> False }
              x : xs' -> case ys of { [] -> True; y : ys' -> if x == y then xs' > ys' else x > y }
  xs >= ys = case xs of
               [] -> case ys of { [] -> True; _ -> False }
               x : xs' -> case ys of { [] -> True; y : ys' -> if x == y then xs' >= ys' else x > y }

instance Show a => Show [a] where
  showsPrec _ xs = showList xs

instance Read a => Read [a] where
  readsPrec _ = readList

instance Functor [] where
  fmap f xs = map f xs

instance Applicative [] where
  pure x = [x]
  fs <*> xs = concatMap (\f -> map f xs) fs

instance Monad [] where
  xs >>= f = concatMap f xs
  xs >> ys = concatMap (\_ -> ys) xs
  return x = [x]
  fail _ = []

-------------------------------------------------------------------------------
-- Tuples

instance (Eq a, Eq b) => Eq (a, b) where
  (a, b) == (a', b') = a == a' && b == b'

instance (Ord a, Ord b) => Ord (a, b) where
  compare (a, b) (a', b') = primThenCmp (compare a a') (compare b b')
  -- Straight to the first components that differ, with no Ordering made.
  (a, b) < (a', b') = if a == a' then b < b' else a < a'
  (a, b) <= (a', b') = if a == a' then b <= b' else a < a'
  (a, b) > (a', b') = if a == a' then b > b' else a > a'
  (a, b) >= (a', b') = if a == a' then b >= b' else a > a'

instance (Show a, Show b) => Show (a, b) where
  showsPrec _ (a, b) = showChar '(' . shows a . showChar ',' . shows b . showChar ')'

instance (Read a, Read b) => Read (a, b) where
  readsPrec _ = readParen False (\r -> [((a, b), w) | s <- primLexIs '(' r, (a, t) <- reads s, u <- primLexIs ',' t,
                                                      (b, v) <- reads u, w <- primLexIs ')' v])

instance (Bounded a, Bounded b) => Bounded (a, b) where
  minBound = (minBound, minBound)
  maxBound = (maxBound, maxBound)

instance (Eq a, Eq b, Eq c) => Eq (a, b, c) where
  (a, b, c) == (a', b', c') = a == a' && b == b' && c == c'

instance (Ord a, Ord b, Ord c) => Ord (a, b, c) where
  compare (a, b, c) (a', b', c') = primThenCmp (compare a a') (primThenCmp (compare b b') (compare c c'))
  (a, b, c) < (a', b', c') = if a == a' then (if b == b' then c < c' else b < b') else a < a'
  (a, b, c) <= (a', b', c') = if a == a' then (if b == b' then c <= c' else b < b') else a < a'
  (a, b, c) > (a', b', c') = if a == a' then (if b == b' then c > c' else b > b') else a > a'
  (a, b, c) >= (a', b', c') = if a == a' then (if b == b' then c >= c' else b > b') else a > a'

instance (Show a, Show b, Show c) => Show (a, b, c) where
  showsPrec _ (a, b, c) = showChar '(' . shows a . showChar ',' . shows b . showChar ',' . shows c . showChar ')'

instance (Read a, Read b, Read c) => Read (a, b, c) where
  readsPrec _ = readParen False (\r -> [((a, b, c), y) | s <- primLexIs '(' r, (a, t) <- reads s, u <- primLexIs ',' t,
                                                         (b, v) <- reads u, w <- primLexIs ',' v,
                                                         (c, x) <- reads w, y <- primLexIs ')' x])

instance (Bounded a, Bounded b, Bounded c) => Bounded (a, b, c) where
  minBound = (minBound, minBound, minBound)
  maxBound = (maxBound, maxBound, maxBound)

instance (Eq a, Eq b, Eq c, Eq d) => Eq (a, b, c, d) where
  (a, b, c, d) == (a', b', c', d') = a == a' && b == b' && c == c' && d == d'

instance (Ord a, Ord b, Ord c, Ord d) => Ord (a, b, c, d) where
  compare (a, b, c, d) (a', b', c', d') =
    primThenCmp (compare a a') (primThenCmp (compare b b') (primThenCmp (compare c c') (compare d d')))

instance (Show a, Show b, Show c, Show d) => Show (a, b, c, d) where
  showsPrec _ (a, b, c, d) = showChar '(' . shows a . showChar ',' . shows b . showChar ',' . shows c
                             . showChar ',' . shows d . showChar ')'

instance (Read a, Read b, Read c, Read d) => Read (a, b, c, d) where
  readsPrec _ = readParen False (\r -> [((a, b, c, d), s8) | s1 <- primLexIs '(' r, (a, s2) <- reads s1, s3 <- primLexIs ',' s2,
                                                             (b, s4) <- reads s3, s5 <- primLexIs ',' s4,
                                                             (c, s6) <- reads s5, s7 <- primLexIs ',' s6,
                                                             (d, s9) <- reads s7, s8 <- primLexIs ')' s9])

instance (Eq a, Eq b, Eq c, Eq d, Eq e) => Eq (a, b, c, d, e) where
  (a, b, c, d, e) == (a', b', c', d', e') = a == a' && b == b' && c == c' && d == d' && e == e'

instance (Ord a, Ord b, Ord c, Ord d, Ord e) => Ord (a, b, c, d, e) where
  compare (a, b, c, d, e) (a', b', c', d', e') =
    primThenCmp (compare a a') (primThenCmp (compare b b') (primThenCmp (compare c c')
      (primThenCmp (compare d d') (compare e e'))))

instance (Show a, Show b, Show c, Show d, Show e) => Show (a, b, c, d, e) where
  showsPrec _ (a, b, c, d, e) = showChar '(' . shows a . showChar ',' . shows b . showChar ',' . shows c
                                . showChar ',' . shows d . showChar ',' . shows e . showChar ')'

instance (Eq a, Eq b, Eq c, Eq d, Eq e, Eq f) => Eq (a, b, c, d, e, f) where
  (a, b, c, d, e, f) == (a', b', c', d', e', f') = a == a' && b == b' && c == c' && d == d' && e == e' && f == f'

instance (Ord a, Ord b, Ord c, Ord d, Ord e, Ord f) => Ord (a, b, c, d, e, f) where
  compare (a, b, c, d, e, f) (a', b', c', d', e', f') =
    primThenCmp (compare a a') (primThenCmp (compare b b') (primThenCmp (compare c c')
      (primThenCmp (compare d d') (primThenCmp (compare e e') (compare f f')))))

instance (Show a, Show b, Show c, Show d, Show e, Show f) => Show (a, b, c, d, e, f) where
  showsPrec _ (a, b, c, d, e, f) = showChar '(' . shows a . showChar ',' . shows b . showChar ',' . shows c
                                   . showChar ',' . shows d . showChar ',' . shows e . showChar ',' . shows f
                                   . showChar ')'

instance (Eq a, Eq b, Eq c, Eq d, Eq e, Eq f, Eq g) => Eq (a, b, c, d, e, f, g) where
  (a, b, c, d, e, f, g) == (a', b', c', d', e', f', g') =
    a == a' && b == b' && c == c' && d == d' && e == e' && f == f' && g == g'

instance (Ord a, Ord b, Ord c, Ord d, Ord e, Ord f, Ord g) => Ord (a, b, c, d, e, f, g) where
  compare (a, b, c, d, e, f, g) (a', b', c', d', e', f', g') =
    primThenCmp (compare a a') (primThenCmp (compare b b') (primThenCmp (compare c c')
      (primThenCmp (compare d d') (primThenCmp (compare e e') (primThenCmp (compare f f') (compare g g'))))))

instance (Show a, Show b, Show c, Show d, Show e, Show f, Show g) => Show (a, b, c, d, e, f, g) where
  showsPrec _ (a, b, c, d, e, f, g) = showChar '(' . shows a . showChar ',' . shows b . showChar ',' . shows c
                                      . showChar ',' . shows d . showChar ',' . shows e . showChar ',' . shows f
                                      . showChar ',' . shows g . showChar ')'

-- Read and Bounded go as far as Eq, Ord and Show: 7 components. (The
-- Haskell 98 Report asks for 15; every further size makes the Prelude's
-- image, which every run loads, larger by some 3 per cent.) For the same
-- reason the direct <, <=, > and >= of Ord go to 3 components; larger tuples
-- compare through compare.

instance (Bounded a, Bounded b, Bounded c, Bounded d) => Bounded (a, b, c, d) where
  minBound = (minBound, minBound, minBound, minBound)
  maxBound = (maxBound, maxBound, maxBound, maxBound)

instance (Read a, Read b, Read c, Read d, Read e) => Read (a, b, c, d, e) where
  readsPrec _ = readParen False (\r -> [((a, b, c, d, e), s5) | s0 <- primLexIs '(' r,
                                         (a, t0) <- reads s0,
                                         s1 <- primLexIs ',' t0,
                                         (b, t1) <- reads s1,
                                         s2 <- primLexIs ',' t1,
                                         (c, t2) <- reads s2,
                                         s3 <- primLexIs ',' t2,
                                         (d, t3) <- reads s3,
                                         s4 <- primLexIs ',' t3,
                                         (e, t4) <- reads s4,
                                         s5 <- primLexIs ')' t4])

instance (Bounded a, Bounded b, Bounded c, Bounded d, Bounded e) => Bounded (a, b, c, d, e) where
  minBound = (minBound, minBound, minBound, minBound, minBound)
  maxBound = (maxBound, maxBound, maxBound, maxBound, maxBound)

instance (Read a, Read b, Read c, Read d, Read e, Read f) => Read (a, b, c, d, e, f) where
  readsPrec _ = readParen False (\r -> [((a, b, c, d, e, f), s6) | s0 <- primLexIs '(' r,
                                         (a, t0) <- reads s0,
                                         s1 <- primLexIs ',' t0,
                                         (b, t1) <- reads s1,
                                         s2 <- primLexIs ',' t1,
                                         (c, t2) <- reads s2,
                                         s3 <- primLexIs ',' t2,
                                         (d, t3) <- reads s3,
                                         s4 <- primLexIs ',' t3,
                                         (e, t4) <- reads s4,
                                         s5 <- primLexIs ',' t4,
                                         (f, t5) <- reads s5,
                                         s6 <- primLexIs ')' t5])

instance (Bounded a, Bounded b, Bounded c, Bounded d, Bounded e, Bounded f) => Bounded (a, b, c, d, e, f) where
  minBound = (minBound, minBound, minBound, minBound, minBound, minBound)
  maxBound = (maxBound, maxBound, maxBound, maxBound, maxBound, maxBound)

instance (Read a, Read b, Read c, Read d, Read e, Read f, Read g) => Read (a, b, c, d, e, f, g) where
  readsPrec _ = readParen False (\r -> [((a, b, c, d, e, f, g), s7) | s0 <- primLexIs '(' r,
                                         (a, t0) <- reads s0,
                                         s1 <- primLexIs ',' t0,
                                         (b, t1) <- reads s1,
                                         s2 <- primLexIs ',' t1,
                                         (c, t2) <- reads s2,
                                         s3 <- primLexIs ',' t2,
                                         (d, t3) <- reads s3,
                                         s4 <- primLexIs ',' t3,
                                         (e, t4) <- reads s4,
                                         s5 <- primLexIs ',' t4,
                                         (f, t5) <- reads s5,
                                         s6 <- primLexIs ',' t5,
                                         (g, t6) <- reads s6,
                                         s7 <- primLexIs ')' t6])

instance (Bounded a, Bounded b, Bounded c, Bounded d, Bounded e, Bounded f, Bounded g) => Bounded (a, b, c, d, e, f, g) where
  minBound = (minBound, minBound, minBound, minBound, minBound, minBound, minBound)
  maxBound = (maxBound, maxBound, maxBound, maxBound, maxBound, maxBound, maxBound)

primThenCmp :: Ordering -> Ordering -> Ordering
primThenCmp first next = case first of
                           EQ -> next
                           _ -> first

fst :: (a, b) -> a
fst (x, _) = x

snd :: (a, b) -> b
snd (_, y) = y

curry :: ((a, b) -> c) -> a -> b -> c
curry f x y = f (x, y)

uncurry :: (a -> b -> c) -> (a, b) -> c
uncurry f p = f (fst p) (snd p)

-------------------------------------------------------------------------------
-- Maybe and Either

instance Functor Maybe where
  fmap _ Nothing = Nothing
  fmap f (Just x) = Just (f x)

instance Applicative Maybe where
  pure x = Just x
  (Just f) <*> m = fmap f m
  Nothing <*> _ = Nothing

instance Monad Maybe where
  Nothing >>= _ = Nothing
  (Just x) >>= k = k x
  return x = Just x
  fail _ = Nothing

-- Either e as a monad of computations that may stop with a Left, as
-- programs written against later standard libraries expect.
instance Functor (Either e) where
  fmap _ (Left e) = Left e
  fmap f (Right x) = Right (f x)

instance Applicative (Either e) where
  pure x = Right x
  (Left e) <*> _ = Left e
  (Right f) <*> m = fmap f m

instance Monad (Either e) where
  (Left e) >>= _ = Left e
  (Right x) >>= k = k x
  return x = Right x

maybe :: b -> (a -> b) -> Maybe a -> b
maybe n _ Nothing = n
maybe _ f (Just x) = f x

either :: (a -> c) -> (b -> c) -> Either a b -> c
either f _ (Left x) = f x
either _ g (Right y) = g y

-------------------------------------------------------------------------------
-- List functions

map :: (a -> b) -> [a] -> [b]
map f [] = []
map f (x : xs) = f x : map f xs

(++) :: [a] -> [a] -> [a]
[] ++ ys = ys
(x : xs) ++ ys = x : (xs ++ ys)

filter :: (a -> Bool) -> [a] -> [a]
filter p [] = []
filter p (x : xs) = if p x then x : filter p xs else filter p xs

concat :: [[a]] -> [a]
concat [] = []
concat (xs : xss) = xs ++ concat xss

concatMap :: (a -> [b]) -> [a] -> [b]
concatMap f [] = []
concatMap f (x : xs) = f x ++ concatMap f xs

head :: [a] -> a
head (x : _) = x
head [] = error "Prelude.head: empty list"

last :: [a] -> a
last [x] = x
last (_ : xs) = last xs
last [] = error "Prelude.last: empty list"

tail :: [a] -> [a]
tail (_ : xs) = xs
tail [] = error "Prelude.tail: empty list"

init :: [a] -> [a]
init [x] = []
init (x : xs) = x : init xs
init [] = error "Prelude.init: empty list"

null :: [a] -> Bool
null [] = True
null (_ : _) = False

-- The list comes first in the helper: "length xs = helper 0 xs" would
-- compile to a constant application, and the machine keeps the argument of a
-- call through such a constant alive while the call runs.
length :: [a] -> Int
length xs = primLengthAcc xs 0

primLengthAcc :: [a] -> Int -> Int
primLengthAcc [] n = n
primLengthAcc (_ : xs) n = primSeq n (primLengthAcc xs (primIntAdd n 1))

(!!) :: [a] -> Int -> a
xs !! n = if n < 0 then error "Prelude.!!: negative index" else primIndex xs n

primIndex :: [a] -> Int -> a
primIndex [] _ = error "Prelude.!!: index too large"
primIndex (x : xs) n = primChoose (primIntEqualTest n 0) (primIndex xs (primIntSub n 1)) x

foldl :: (a -> b -> a) -> a -> [b] -> a
foldl f z [] = z
foldl f z (x : xs) = foldl f (f z x) xs

foldl1 :: (a -> a -> a) -> [a] -> a
foldl1 f (x : xs) = foldl f x xs
foldl1 _ [] = error "Prelude.foldl1: empty list"

scanl :: (a -> b -> a) -> a -> [b] -> [a]
scanl f q xs = q : (case xs of
                      [] -> []
                      (y : ys) -> scanl f (f q y) ys)

scanl1 :: (a -> a -> a) -> [a] -> [a]
scanl1 f (x : xs) = scanl f x xs
scanl1 _ [] = []

foldr :: (a -> b -> b) -> b -> [a] -> b
foldr f z [] = z
foldr f z (x : xs) = f x (foldr f z xs)

foldr1 :: (a -> a -> a) -> [a] -> a
foldr1 f [x] = x
foldr1 f (x : xs) = f x (foldr1 f xs)
foldr1 _ [] = error "Prelude.foldr1: empty list"

scanr :: (a -> b -> b) -> b -> [a] -> [b]
scanr f q0 [] = [q0]
scanr f q0 (x : xs) = case scanr f q0 xs of
                        qs -> f x (head qs) : qs

scanr1 :: (a -> a -> a) -> [a] -> [a]
scanr1 f [] = []
scanr1 f [x] = [x]
scanr1 f (x : xs) = case scanr1 f xs of
                      qs -> f x (head qs) : qs

iterate :: (a -> a) -> a -> [a]
iterate f x = x : iterate f (f x)

repeat :: a -> [a]
repeat x = primRepeatList x

primRepeatList :: a -> [a]
primRepeatList x = let xs = x : xs in xs

replicate :: Int -> a -> [a]
replicate n x = take n (repeat x)

cycle :: [a] -> [a]
cycle [] = error "Prelude.cycle: empty list"
cycle xs = let ys = xs ++ ys in ys

-- The list comes first in the workers: with the count first, a call
-- through a constant such as "take 30000" kept the whole list alive while
-- it was taken.
take :: Int -> [a] -> [a]
take n xs = if n <= 0 then [] else primTake xs n

primTake :: [a] -> Int -> [a]
primTake [] n = []
primTake (x : xs) n = x : primChoose (primIntEqualTest n 1) (primTake xs (primIntSub n 1)) []

drop :: Int -> [a] -> [a]
drop n xs = if n <= 0 then xs else primDrop xs n

primDrop :: [a] -> Int -> [a]
primDrop [] n = []
primDrop (_ : xs) n = primChoose (primIntEqualTest n 1) (primDrop xs (primIntSub n 1)) xs

splitAt :: Int -> [a] -> ([a], [a])
splitAt n xs = (take n xs, drop n xs)

takeWhile :: (a -> Bool) -> [a] -> [a]
takeWhile p [] = []
takeWhile p (x : xs) = if p x then x : takeWhile p xs else []

dropWhile :: (a -> Bool) -> [a] -> [a]
dropWhile p [] = []
dropWhile p (x : xs) = if p x then dropWhile p xs else x : xs

-- The pair of the rest is taken apart only when a part is wanted, so that
-- the prefix comes as it is demanded, of an endless list too.
span :: (a -> Bool) -> [a] -> ([a], [a])
span p [] = ([], [])
span p (x : xs) = if p x then (let rest = span p xs in (x : fst rest, snd rest))
                  else ([], x : xs)

-- span for the pieces that lines and words split off: each piece is taken
-- whole before it is given, which keeps fewer cells alive than the lazy
-- pairs of span while the text is read (an endless piece never comes).
primSplitWhile :: (a -> Bool) -> [a] -> ([a], [a])
primSplitWhile p [] = ([], [])
primSplitWhile p (x : xs) = if p x then (case primSplitWhile p xs of
                                           (ys, zs) -> (x : ys, zs))
                            else ([], x : xs)

break :: (a -> Bool) -> [a] -> ([a], [a])
break p xs = span (\x -> not (p x)) xs

lines :: String -> [String]
lines "" = []
lines s = case primSplitWhile (/= '\n') s of
            (l, s') -> l : (case s' of
                              [] -> []
                              (_ : s'') -> lines s'')

-- A word is gathered in reverse and turned round when it is given: cheaper
-- than a pair per character and a second test of the blank after it, and
-- as before each word is split off whole before it comes.
words :: String -> [String]
words s = case dropWhile isSpace s of
            "" -> []
            (c : s') -> primWordRest [c] s'

primWordRest :: String -> String -> [String]
primWordRest acc [] = [reverse acc]
primWordRest acc (c : s) = if isSpace c then reverse acc : words s else primWordRest (c : acc) s

unlines :: [String] -> String
unlines [] = []
unlines (l : ls) = l ++ '\n' : unlines ls

unwords :: [String] -> String
unwords [] = ""
unwords [w] = w
unwords (w : ws) = w ++ ' ' : unwords ws

reverse :: [a] -> [a]
reverse xs = primReverseOnto xs []

primReverseOnto :: [a] -> [a] -> [a]
primReverseOnto [] acc = acc
primReverseOnto (x : xs) acc = primReverseOnto xs (x : acc)

-- These loops test with if rather than through && and ||, which are calls
-- of their own at each element.
and :: [Bool] -> Bool
and [] = True
and (x : xs) = if x then and xs else False

or :: [Bool] -> Bool
or [] = False
or (x : xs) = if x then True else or xs

any :: (a -> Bool) -> [a] -> Bool
any p [] = False
any p (x : xs) = if p x then True else any p xs

all :: (a -> Bool) -> [a] -> Bool
all p [] = True
all p (x : xs) = if p x then all p xs else False

elem :: Eq a => a -> [a] -> Bool
elem x [] = False
elem x (y : ys) = if x == y then True else elem x ys

notElem :: Eq a => a -> [a] -> Bool
notElem x ys = not (elem x ys)

lookup :: Eq a => a -> [(a, b)] -> Maybe b
lookup key [] = Nothing
lookup key ((x, y) : xys) = if key == x then Just y else lookup key xys

sum :: Num a => [a] -> a
sum xs = primSumAcc 0 xs

primSumAcc :: Num a => a -> [a] -> a
primSumAcc acc [] = acc
primSumAcc acc (x : xs) = primSeq acc (primSumAcc (acc + x) xs)

product :: Num a => [a] -> a
product xs = primProductAcc 1 xs

primProductAcc :: Num a => a -> [a] -> a
primProductAcc acc [] = acc
primProductAcc acc (x : xs) = primSeq acc (primProductAcc (acc * x) xs)

maximum :: Ord a => [a] -> a
maximum [] = error "Prelude.maximum: empty list"
maximum (x : xs) = primStrictFold max x xs

minimum :: Ord a => [a] -> a
minimum [] = error "Prelude.minimum: empty list"
minimum (x : xs) = primStrictFold min x xs

primStrictFold :: (a -> b -> a) -> a -> [b] -> a
primStrictFold f z [] = z
primStrictFold f z (x : xs) = primSeq z (primStrictFold f (f z x) xs)

zip :: [a] -> [b] -> [(a, b)]
zip (x : xs) (y : ys) = (x, y) : zip xs ys
zip _ _ = []

zip3 :: [a] -> [b] -> [c] -> [(a, b, c)]
zip3 (x : xs) (y : ys) (z : zs) = (x, y, z) : zip3 xs ys zs
zip3 _ _ _ = []

zipWith :: (a -> b -> c) -> [a] -> [b] -> [c]
zipWith f (x : xs) (y : ys) = f x y : zipWith f xs ys
zipWith f _ _ = []

zipWith3 :: (a -> b -> c -> d) -> [a] -> [b] -> [c] -> [d]
zipWith3 f (x : xs) (y : ys) (z : zs) = f x y z : zipWith3 f xs ys zs
zipWith3 f _ _ _ = []

unzip :: [(a, b)] -> ([a], [b])
unzip ps = (map fst ps, map snd ps)

unzip3 :: [(a, b, c)] -> ([a], [b], [c])
unzip3 ts = (map (\(a, _, _) -> a) ts, map (\(_, b, _) -> b) ts, map (\(_, _, c) -> c) ts)

-------------------------------------------------------------------------------
-- Numeric functions

subtract :: Num a => a -> a -> a
subtract x y = y - x

even :: Integral a => a -> Bool
even n = n `rem` 2 == 0

odd :: Integral a => a -> Bool
odd n = not (even n)

gcd :: Integral a => a -> a -> a
gcd x y = primGcd (abs x) (abs y)

primGcd :: Integral a => a -> a -> a
primGcd a b = if b == 0 then a else primGcd b (a `rem` b)

lcm :: Integral a => a -> a -> a
lcm x y = if x == 0 || y == 0 then 0 else abs ((x `quot` (gcd x y)) * y)

(^) :: (Num a, Integral b) => a -> b -> a
x ^ n = if n < 0 then error "Prelude.^: negative exponent" else primPower x n 1

-- Square and multiply, with the product so far in acc.
primPower :: (Num a, Integral b) => a -> b -> a -> a
primPower x n acc =
  if n == 0 then acc
  else if even n then primPower (x * x) (n `quot` 2) acc
  else primPower (x * x) (n `quot` 2) (acc * x)

(^^) :: (Fractional a, Integral b) => a -> b -> a
x ^^ n = if n >= 0 then x ^ n else recip (x ^ negate n)

fromIntegral :: (Integral a, Num b) => a -> b
fromIntegral x = fromInteger (toInteger x)

realToFrac :: (Real a, Fractional b) => a -> b
realToFrac x = fromRational (toRational x)

primRoundWith :: (RealFrac a, Integral b) => b -> a -> b -> b
primRoundWith n r m =
  case compare (abs r) (fromRational (1 :% 2)) of
    LT -> n
    EQ -> if even n then n else m
    GT -> m

-------------------------------------------------------------------------------
-- Ratio

(%) :: Integral a => a -> a -> Ratio a
x % y = primReduce (x * signum y) (abs y)

primReduce :: Integral a => a -> a -> Ratio a
primReduce x y = if y == 0 then error "Ratio has zero denominator" else primReduceBy (gcd x y) x y

primReduceBy :: Integral a => a -> a -> a -> Ratio a
primReduceBy d x y = (x `quot` d) :% (y `quot` d)

numerator :: Integral a => Ratio a -> a
numerator (x :% _) = x

denominator :: Integral a => Ratio a -> a
denominator (_ :% y) = y

instance Integral a => Eq (Ratio a) where
  (x :% y) == (x' :% y') = x == x' && y == y'

instance Integral a => Ord (Ratio a) where
  compare (x :% y) (x' :% y') = compare (x * y') (x' * y)
  (x :% y) <= (x' :% y') = x * y' <= x' * y
  (x :% y) < (x' :% y') = x * y' < x' * y

instance Integral a => Num (Ratio a) where
  (x :% y) + (x' :% y') = primReduce (x * y' + x' * y) (y * y')
  (x :% y) - (x' :% y') = primReduce (x * y' - x' * y) (y * y')
  (x :% y) * (x' :% y') = primReduce (x * x') (y * y')
  negate (x :% y) = negate x :% y
  abs (x :% y) = abs x :% y
  signum (x :% _) = signum x :% 1
  fromInteger x = fromInteger x :% 1

instance Integral a => Real (Ratio a) where
  toRational (x :% y) = toInteger x :% toInteger y

instance Integral a => Fractional (Ratio a) where
  (x :% y) / (x' :% y') = (x * y') % (y * x')
  recip (x :% y) = if x == 0 then error "Ratio has zero denominator"
                   else if x < 0 then negate y :% negate x else y :% x
  fromRational r = fromInteger (numerator r) % fromInteger (denominator r)

instance Integral a => RealFrac (Ratio a) where
  properFraction (x :% y) = case quotRem x y of
                              (q, r) -> (fromInteger (toInteger q), r :% y)

instance Integral a => Enum (Ratio a) where
  succ x = x + 1
  pred x = x - 1
  toEnum n = fromInteger (primIntToInteger n) :% 1
  fromEnum x = truncate x
  enumFrom x = iterate (+ 1) x
  enumFromThen x y = iterate (+ (y - x)) x
  enumFromTo x lim = takeWhile (<= lim + 1 / 2) (iterate (+ 1) x)
  enumFromThenTo x y lim = if y >= x
                             then takeWhile (<= lim + (y - x) / 2) (iterate (+ (y - x)) x)
                             else takeWhile (>= lim + (y - x) / 2) (iterate (+ (y - x)) x)

instance Integral a => Show (Ratio a) where
  showsPrec d (x :% y) = showParen (d > 7) (showsPrec 8 x . showString " % " . showsPrec 8 y)

instance (Integral a, Read a) => Read (Ratio a) where
  readsPrec d = readParen (d > 7) (\r -> [(x % y, u) | (x, s) <- readsPrec 8 r, ("%", t) <- lex s, (y, u) <- readsPrec 8 t])

-------------------------------------------------------------------------------
-- Monadic functions

(<$>) :: Functor f => (a -> b) -> f a -> f b
f <$> x = fmap f x

(<$) :: Functor f => a -> f b -> f a
x <$ m = fmap (const x) m

liftA2 :: Applicative f => (a -> b -> c) -> f a -> f b -> f c
liftA2 f a b = fmap f a <*> b

(=<<) :: Monad m => (a -> m b) -> m a -> m b
f =<< m = m >>= f

sequence :: Monad m => [m a] -> m [a]
sequence [] = return []
sequence (m : ms) = m >>= (\x -> sequence ms >>= (\xs -> return (x : xs)))

sequence_ :: Monad m => [m a] -> m ()
sequence_ [] = return ()
sequence_ (m : ms) = m >> sequence_ ms

mapM :: Monad m => (a -> m b) -> [a] -> m [b]
mapM f xs = sequence (map f xs)

mapM_ :: Monad m => (a -> m b) -> [a] -> m ()
mapM_ f [] = return ()
mapM_ f (x : xs) = f x >> mapM_ f xs

-- The later Prelude's traverse and sequenceA, over lists and in any monad
-- (there is no Traversable class); Data.Traversable exports them too.
traverse :: Monad m => (a -> m b) -> [a] -> m [b]
traverse f xs = mapM f xs

sequenceA :: Monad m => [m a] -> m [a]
sequenceA ms = sequence ms

-------------------------------------------------------------------------------
-- IO

primUnIO :: IO a -> Int -> (a, Int)
primUnIO (IO m) = m

-- Runs an action from the first world and forces the last world before the
-- result is given, so every effect has happened when runIO returns.
runIO :: IO a -> a
runIO m = case primUnIO m 0 of
            (a, w) -> primSeq w a

instance Functor IO where
  fmap f m = IO (\w -> case primUnIO m w of
                         (a, w1) -> (f a, w1))

instance Applicative IO where
  pure x = IO (\w -> (x, w))
  mf <*> mx = mf >>= (\f -> mx >>= (\x -> return (f x)))

instance Monad IO where
  m >>= k = IO (\w -> case primUnIO m w of
                        (a, w1) -> primSeq w1 (primUnIO (k a) w1))
  m >> k = IO (\w -> case primUnIO m w of
                       (_, w1) -> primSeq w1 (primUnIO k w1))
  return x = IO (\w -> (x, w))
  fail s = ioError (userError s)

instance Show IOError where
  showsPrec _ (IOError s) = showString s

instance Eq IOError where
  (IOError s) == (IOError t) = s == t

ioError :: IOError -> IO a
ioError (IOError s) = IO (\w -> (primIOFail s, primSeq w (primIOFail s)))

userError :: String -> IOError
userError s = IOError ("user error (" ++ s ++ ")")

ioeGetErrorString :: IOError -> String
ioeGetErrorString (IOError s) = s

-- Handles are numbers: 0, 1 and 2 are the standard streams, files count from
-- 3.  The operations below work on numbers; System.IO wraps them in Handle.

primHPutChar :: Int -> Char -> IO ()
primHPutChar h c = IO (\w -> ((), primPutChar w h (primCharToInt c)))

-- One action per character: the machine runs this faster than one loop
-- inside a single action, which leaves more garbage behind.
primHPutStr :: Int -> String -> IO ()
primHPutStr h s = primHPutChars s h

primHPutChars :: String -> Int -> IO ()
primHPutChars [] h = return ()
primHPutChars (c : cs) h = primHPutChar h c >> primHPutChars cs h

-- The name is the handle's, for the message at the end of the input.
primHGetChar :: String -> Int -> IO Char
primHGetChar name h = IO (\w -> primGotChar name w (primGetChar w h))

primGotChar :: String -> Int -> Int -> (Char, Int)
primGotChar name w c = if c < 0
                         then (primEndOfFile name "hGetChar", primEndOfFile name "hGetChar")
                         else (primIntToChar c, primIntAdd w 1)

-- Whether the handle's input is at its end: the next character is looked
-- at and left to be read.
primHIsEOF :: Int -> IO Bool
primHIsEOF h = IO (\w -> primPeeked w (primPeekChar w h))

primPeeked :: Int -> Int -> (Bool, Int)
primPeeked w c = if c < 0 then (True, primIntAdd w 1) else (False, primIntAdd w 1)

primEndOfFile :: String -> String -> a
primEndOfFile name what = primIOFail (name ++ ": " ++ what ++ ": end of file")

-- The reading loops below are local to the action and take the handle from
-- it: top-level loops handing each other the handle would make a shared
-- partial application of each other every round, all of them kept alive, so
-- a long line or file would fill the memory.

-- The name is the handle's, for the message at the end of the input. The
-- line is held once, packed, while it is read, and its characters are made
-- as they are used.
primHGetLine :: String -> Int -> IO String
primHGetLine name h = IO (\w -> primGotLine name w (primReadLine w h))

primGotLine :: String -> Int -> Int -> (String, Int)
primGotLine name w t = if primIntEq t (-1)
                         then (primEndOfFile name "hGetLine", primEndOfFile name "hGetLine")
                         else (primTextList t 0, primIntAdd w 1)

-- The characters of a handle, each read when its cell is demanded; the read
-- of a cell is chained on the code read before it.  The handle is closed at
-- the end.
primHGetContents :: Int -> IO String
primHGetContents h = IO (\w -> (primLazyRead h w, primIntAdd w 1))

primLazyRead :: Int -> Int -> String
primLazyRead h w0 = chars w0
  where
    chars w = got (primGetChar w h)
    got c = if c < 0
              then primSeq (primCloseFile 0 h) []
              else primIntToChar c : chars (primIntAdd c 1)

-- Reads the rest of a handle at once and closes it. The text is held once,
-- packed, and its characters are made as they are used, so a whole file
-- takes its bytes and not a list's cells a character.
primHReadAll :: Int -> IO String
primHReadAll h = IO (\w -> primReadAllDone h w (primReadAll w h))

primReadAllDone :: Int -> Int -> Int -> (String, Int)
primReadAllDone h w t = primSeq t (primTextList t 0, primCloseFile w h)

-- Opens a file: mode 0 reads, 1 writes (create or truncate), 2 appends.  The
-- name is passed one character at a time after the world is forced.
primOpen :: String -> Int -> IO Int
primOpen path md = IO (\w -> primOpened path w (primOpenFile (primPathChars (primSeq w 0) path) md))

primPathChars :: Int -> String -> Int
primPathChars n [] = n
primPathChars n (c : cs) = primSeq n (primPathChars (primPathChar (primCharToInt c) n) cs)

-- -1: not found; -3: the stream layer's eight file slots are all in use;
-- -4: a name outside the program's folder; -5: a folder; -6: a name that
-- no file can have; -2: any other refusal.
primOpened :: String -> Int -> Int -> (Int, Int)
primOpened path w h =
  if h == (-1) then (h, primIOFail (path ++ ": openFile: does not exist (No such file or directory)"))
  else if h == (-3) then (h, primIOFail (path ++ ": openFile: resource exhausted (too many open files: 8 at most)"))
  else if h == (-4) then (h, primIOFail (path ++ ": openFile: permission denied (the file is outside the program's folder)"))
  else if h == (-5) then (h, primIOFail (path ++ ": openFile: inappropriate type (is a directory)"))
  else if h == (-6) then (h, primIOFail (path ++ ": openFile: invalid argument (a file's name has no ':' before its first '/' and no empty part between two '/')"))
  else if h < 0 then (h, primIOFail (path ++ ": openFile: permission denied"))
  else (h, primIntAdd w 1)

primClose :: Int -> IO ()
primClose h = IO (\w -> ((), primCloseFile w h))

-- Written out rather than as "primHPutStr 1 s", which would compile to a
-- constant application that keeps the whole string alive while it is written.
putChar :: Char -> IO ()
putChar c = IO (\w -> ((), primPutChar w 1 (primCharToInt c)))

putStr :: String -> IO ()
putStr [] = return ()
putStr (c : cs) = putChar c >> putStr cs

putStrLn :: String -> IO ()
putStrLn s = putStr s >> putChar '\n'

print :: Show a => a -> IO ()
print x = putStrLn (show x)

getChar :: IO Char
getChar = primHGetChar "<stdin>" 0

getLine :: IO String
getLine = primHGetLine "<stdin>" 0

getContents :: IO String
getContents = IO (\w -> (primLazyRead 0 w, primIntAdd w 1))

interact :: (String -> String) -> IO ()
interact f = getContents >>= (\s -> putStr (f s))

-- readFile reads the whole file before it returns, so the file may be
-- written again by the same program right after.
readFile :: FilePath -> IO String
readFile path = primOpen path 0 >>= primHReadAll

writeFile :: FilePath -> String -> IO ()
writeFile path s = primOpen path 1 >>= (\h -> primHPutStr h s >> primClose h)

appendFile :: FilePath -> String -> IO ()
appendFile path s = primOpen path 2 >>= (\h -> primHPutStr h s >> primClose h)

readIO :: Read a => String -> IO a
readIO s = case [x | (x, t) <- reads s, ("", "") <- lex t] of
             [x] -> return x
             [] -> ioError (userError "Prelude.readIO: no parse")
             _ -> ioError (userError "Prelude.readIO: ambiguous parse")

readLn :: Read a => IO a
readLn = getLine >>= readIO
