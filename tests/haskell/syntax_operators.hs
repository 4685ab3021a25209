-- Operators and their fixities: infix constructors of a data type with
-- declared priorities (and how a derived Show writes them), operators defined
-- by infix equations and in prefix form, qualified operators and sections
-- of them, sections whose operand holds operators of higher priority or the
-- same right-associative one, negation beside user operators, arithmetic
-- sequences of numbers, characters and a derived Enum, numeric literals in
-- other bases, and character escapes in their rarer forms.
module Main where
import qualified Data.Map as M
import qualified Data.List
import qualified Data.List as L
import Data.Char as C

data Expr = Lit Int | Expr :+: Expr | Expr :*: Expr | Neg Expr deriving (Show, Eq)
infixl 6 :+:
infixl 7 :*:

eval :: Expr -> Int
eval (Lit n) = n
eval (a :+: b) = eval a + eval b
eval (a :*: b) = eval a * eval b
eval (Neg e) = - eval e

(x:xs) +++ ys = x : (xs +++ ys)
[] +++ ys = ys

(<?>) :: Maybe a -> a -> a
(<?>) (Just x) _ = x
(<?>) Nothing d = d

data Day = Mon | Tue | Wed | Thu | Fri | Sat | Sun deriving (Show, Eq, Ord, Enum, Bounded)

infixl 6 <+>
(<+>) :: Int -> Int -> Int
a <+> b = a * 10 + b
infixl 7 <.>
(<.>) :: Int -> Int -> Int
a <.> b = a * 100 + b

minus :: Int -> Int -> Int
minus a b = a - b

main :: IO ()
main = do
  let e = Lit 1 :+: Lit 2 :*: Lit 3 :+: Neg (Lit 4)
  print e
  print (eval e)
  print (Lit (-1), Neg (Lit (-2)) :*: Lit 3)
  print ([1,2] +++ [3], Just 1 <?> 0, Nothing <?> 'd')
  let m = M.fromList [(1, "a"), (2, "b")]
  print (m M.! 1, (M.!) m 2, 1 `M.member` m, (`M.lookup` m) 3, M.toList (M.map (map C.toUpper) m))
  print (Data.List.sort [3,1,2], C.ord 'a', Prelude.map (Prelude.+ 1) [1])
  print (['a'..'e'], ['a','c'..'k'], [10,8..1], take 4 [1,3..])
  print ([5..1], [-5 .. -1], [LT ..], [False ..])
  print (0xFF, 0o17, 0X1a, 0O7, x', _y, foo_bar)
  print ((,) 1 2, (,,) 'a' 'b' 'c', (read "42" :: Int) + 1)
  print (case -1 of -1 -> "neg one"; _ -> "other", f (-3), f 3, (\x -> -x) 4, [-1, - 2])
  print (3 == -3, negate 3 == -3, (- 3) `mod` 5, - 3 `mod` 5)
  do { putStr "braces "; ; putStrLn "ok" ; }
  let { p = 1 ; q = 2 ; } ; print (p + q)
  print ((\(a, b) [c] _ -> a + b + c) (1, 2) [3] undefined)
  print (let (f1, g1) = (id, id) in (f1 1, g1 'c'))
  print (g 5, g 50)
  print ([10, 7 .. (-5)], take 3 [5, 5 .. 5], [1 .. 0], [3, 2 .. 3], [1, 1 .. 0] == [], take 3 [1, 1 .. 0])
  print ([Mon, Wed ..], [Sun, Fri ..], [Tue .. Thu], [minBound .. maxBound :: Bool], succ Mon, pred Sun)
  print (take 5 ['x' ..], take 3 ['a', 'c' ..], [fromEnum Sat], toEnum 2 :: Day)
  print ((1 + 2 +) 3, (+ 2 * 3) 1, (: 4 : []) 3, (`minus` 1) 10, (10 `minus`) 1)
  print (- 7 `div` 2, (-7) `div` 2, - 2 <+> 3, - 2 <.> 3, 1 `minus` 2 `minus` 3, 2 + 3 `div` 2)
  print (3 == - 1, [-1, -2] == map negate [1, 2], 1 |> (+ 1) |> (* 3))
  print ([1, 2, 3, 4] L.\\ [2, 3], 1 Prelude.+ 2 * 3, (Prelude.-) 5 3)
  print ('\DEL', '\^[', '\^@', "\SO\&H", "\SOH", "\12\&3", '\200')
  print ("\1\&2", "\SO", "\SOx")
  print (show "\SO\&H", ['\SO', 'H'], "ab\&c", "\^Z")
  where
    x' = 1
    _y = 2
    foo_bar = 3
    x |> g = g x
    f (-3) = "minus three"
    f n = show n
    g n = case n of
      k | k > lim -> "big"
        | otherwise -> "small"
        where lim = 10
