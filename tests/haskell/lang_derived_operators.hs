-- User operators of both fixities, infix constructors, records, newtypes and
-- parameterised types with derived Show, Read, Eq, Ord, Enum and Bounded, a
-- class with a default method over lists, pairs and Maybe, and rose trees.
module Main where

infixr 5 +++
infixl 6 <+>

data Vec = Vec { vx :: Int, vy :: Int } deriving (Show, Read, Eq, Ord)

(<+>) :: Vec -> Vec -> Vec
Vec a b <+> Vec c d = Vec (a + c) (b + d)

(+++) :: [a] -> [a] -> [a]
xs +++ ys = foldr (:) ys xs

data Op = Add | Sub | Mul deriving (Show, Read, Eq, Ord, Enum, Bounded)
data Pair a b = Pair a b deriving (Show, Read, Eq, Ord)
data Rose a = Rose a [Rose a] deriving (Show, Eq)
data Infix = Int :*: Int | Neg Infix deriving (Show, Read, Eq)
infixl 7 :*:

newtype Wrapper a = Wrapper { unwrap :: a } deriving (Show, Read)

class Pretty a where
  pp :: a -> String
  ppList :: [a] -> String
  ppList xs = "[" ++ concatMap pp xs ++ "]"

instance Pretty Bool where
  pp True = "T"
  pp False = "F"

instance Pretty a => Pretty [a] where
  pp = ppList

instance (Pretty a, Pretty b) => Pretty (a, b) where
  pp (a, b) = "<" ++ pp a ++ "," ++ pp b ++ ">"

instance Pretty a => Pretty (Maybe a) where
  pp Nothing = "-"
  pp (Just x) = pp x

sizeR :: Rose a -> Int
sizeR (Rose _ ks) = 1 + sum (map sizeR ks)

flatten :: Rose a -> [a]
flatten (Rose a ks) = a : concatMap flatten ks

main :: IO ()
main = do
  let v = Vec 1 2 <+> Vec 3 4 <+> Vec { vy = 10, vx = -1 }
  print v
  print (v { vx = 0 }, vx v, vy v)
  print (read "Vec {vx = 5, vy = -6}" :: Vec)
  print (read " Vec { vx = 5 , vy = 6 } " :: Vec)
  print ([1, 2] +++ [3] +++ [4, 5 :: Int])
  print [minBound .. maxBound :: Op]
  print (read "[Add,Mul]" :: [Op], (read "Pair 3 (-4)" :: Pair Int Int))
  print (Pair 'x' (Just [1, 2 :: Int]), Pair (Pair 1 2) (-3 :: Int) :: Pair (Pair Int Int) Int)
  print (3 :*: 4, Neg (1 :*: 2), read "Neg (1 :*: 2)" :: Infix)
  print (Wrapper (Just (-1 :: Int)), unwrap (Wrapper "s"))
  print (read "Wrapper {unwrap = 3}" :: Wrapper Int)
  putStrLn (pp [(True, Just False), (False, Nothing)])
  let r = Rose 1 [Rose 2 [Rose 4 []], Rose 3 []] :: Rose Int
  print (sizeR r, flatten r)
  print r
  print (map (subtract 1) [1, 2, 3 :: Int], map (`div` 2) [10, 11 :: Int], map (2 ^) [1, 2, 3 :: Int])
  print (let f = id in (f 'a', f True), (\x y -> x) 1 'c' :: Int)
  print (compare (Vec 1 2) (Vec 1 3), Pair 1 'a' < Pair 1 'b', maximum [Sub, Add, Mul])
  print (succ Add, [Add ..], [Sub, Mul ..], fromEnum Mul)
  print (showsPrec 11 (Pair 1 (2 :: Int)) "", show (Just (Pair 'a' 'b')))
  print (minimum [Vec 3 1, Vec 2 9, Vec 2 8])
