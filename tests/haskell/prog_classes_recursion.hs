module Main where

-- polymorphic recursion needs its signature
data Nested a = Flat a | Nest (Nested [a])

instance Show a => Show (Nested a) where
  showsPrec d (Flat a) = showParen (d > 10) (showString "Flat " . showsPrec 11 a)
  showsPrec d (Nest n) = showParen (d > 10) (showString "Nest " . showsPrec 11 n)

depth :: Nested a -> Int
depth (Flat _) = 0
depth (Nest n) = 1 + depth n

flatten :: Nested a -> [[a]]
flatten = go (\x -> [[x]])
  where
    go :: (b -> [[c]]) -> Nested b -> [[c]]
    go k (Flat x) = k x
    go k (Nest n) = go (concatMap k) n

-- mutual recursion at top level, without signatures
isEven' 0 = True
isEven' n = isOdd' (n - 1)
isOdd' 0 = False
isOdd' n = isEven' (n - 1)

-- mutually recursive data and functions
data Forest a = Forest [Rose a] deriving (Show, Eq)
data Rose a = Rose a (Forest a) deriving (Show, Eq)

sizeR :: Rose a -> Int
sizeR (Rose _ f) = 1 + sizeF f
sizeF :: Forest a -> Int
sizeF (Forest rs) = sum (map sizeR rs)

mapR :: (a -> b) -> Rose a -> Rose b
mapR f (Rose a fs) = Rose (f a) (mapF f fs)
mapF :: (a -> b) -> Forest a -> Forest b
mapF f (Forest rs) = Forest (map (mapR f) rs)

instance Functor Rose where fmap = mapR
instance Functor Forest where fmap = mapF

-- local polymorphic helpers used at several types
report :: (Show a, Show b) => [a] -> [b] -> String
report xs ys = line xs ++ "; " ++ line ys ++ "; " ++ both
  where
    line zs = show (length zs) ++ " items, first " ++ firstOr "none" zs
    firstOr d [] = d
    firstOr _ (z : _) = show z
    both = pair (twice (map show xs)) (twice ys)
    twice v = (v, v)
    pair (a, _) (_, b) = show (length a + length b)

useLet :: (Int, String, Bool)
useLet =
  let ident x = x
      wrap x = [x]
      k = length (wrap 'c') + length (wrap True)
      evens = filter' even
      filter' p = foldr (\x acc -> if p x then x : acc else acc) []
  in (ident k + sum (evens [1 .. 10]), ident "s" ++ concat (wrap "t"), ident (null (wrap ())))

-- mutual recursion in let and where
collatzLen :: Int -> Int
collatzLen = ev
  where
    ev 1 = 1
    ev n | even n = 1 + ev (n `div` 2)
         | otherwise = od n
    od n = 1 + ev (3 * n + 1)

tokens :: String -> [String]
tokens s =
  let inWord acc [] = [reverse acc]
      inWord acc (c : cs) | c == ' ' = reverse acc : spaces cs
                          | otherwise = inWord (c : acc) cs
      spaces [] = []
      spaces (' ' : cs) = spaces cs
      spaces cs = inWord [] cs
  in spaces s

-- a class whose method is polymorphic in another variable
class Mappable f where
  mapIt :: (a -> b) -> f a -> f b
  replaceAll :: b -> f a -> f b
  replaceAll b = mapIt (const b)

instance Mappable [] where mapIt = map
instance Mappable Maybe where mapIt = fmap
instance Mappable Rose where mapIt = mapR
instance Mappable ((,) e) where mapIt f (e, a) = (e, f a)
instance Mappable ((->) r) where mapIt f g = f . g
instance Mappable (Either e) where
  mapIt _ (Left e) = Left e
  mapIt f (Right a) = Right (f a)

main :: IO ()
main = do
  let n = Nest (Nest (Flat [[1, 2], [3 :: Int]]))
  print n
  print (depth n, flatten n)
  print (Just (Nest (Flat "ab")))
  print (map isEven' [0, 7, 10 :: Int], isOdd' (3 :: Integer))
  let t = Rose 1 (Forest [Rose 2 (Forest []), Rose 3 (Forest [Rose 4 (Forest [])])])
  print (sizeR t, fmap (* 10) t == mapR (* 10) t)
  print (fmap show (Forest [t]))
  putStrLn (report [1, 2, 3 :: Int] "xy")
  putStrLn (report ([] :: [Bool]) [Just ()])
  print useLet
  print (map collatzLen [1, 6, 27])
  print (tokens "  the quick  brown fox ")
  print (mapIt (+ 1) [1, 2, 3 :: Int], replaceAll 'x' (Just True), replaceAll 0 "abc")
  print (mapIt length ("key", "value"), mapIt (* 2) (+ 1) (5 :: Int))
  print (mapIt not (Right True :: Either String Bool), mapIt not (Left "e" :: Either String Bool))
  print (replaceAll () t)
