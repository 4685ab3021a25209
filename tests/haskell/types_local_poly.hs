-- Polymorphism a program leans on: polymorphic recursion under a signature,
-- mutually recursive functions with and without signatures, local
-- polymorphic bindings used at several types, instances with contexts over
-- pairs, lists and Maybe, and numeric defaulting under print.
module Main where

data Nested a = Flat a | Nest (Nested [a]) deriving Show

depthN :: Nested a -> Int
depthN (Flat _) = 0
depthN (Nest n) = 1 + depthN n

flatten :: Show a => Nested a -> String
flatten (Flat a) = show a
flatten (Nest n) = flatten n

-- mutual recursion, no signatures, polymorphic
evens [] = []
evens (x:xs) = x : odds xs
odds [] = []
odds (_:xs) = evens xs

-- mutual recursion with one signature
isEven' :: (Eq a, Num a) => a -> Bool
isEven' 0 = True
isEven' n = isOdd' (n - 1)
isOdd' 0 = False
isOdd' n = isEven' (n - 1)

class Sized a where
  sz :: a -> Int

instance Sized Bool where sz _ = 1
instance Sized a => Sized [a] where sz = sum . map sz
instance (Sized a, Sized b) => Sized (a, b) where sz (a, b) = sz a + sz b
instance Sized a => Sized (Maybe a) where
  sz Nothing = 0
  sz (Just a) = sz a

pairUp x = (x, x)

main :: IO ()
main = do
  let ident x = x
      twice f = f . f
      k = ident 3
  print (ident 'a', ident True, k, twice (+1) 5, twice ('x':) "y")
  print (depthN (Nest (Nest (Flat [[1, 2], [3 :: Int]]))), flatten (Nest (Nest (Flat [[1, 2], [3 :: Int]]))))
  print (evens "abcdefg", odds [1 .. 10 :: Int])
  print (isEven' (10 :: Int), isOdd' (7 :: Integer))
  print (sz [(True, Just False), (False, Nothing)], sz (pairUp [True]))
  print (2 ^ 10, 7 `div` 2, fromIntegral (3 :: Int) * 2)
  print (length [1, 2, 3] * 2, toEnum 65 :: Char, fromEnum 'B')
  print (sum (map fromIntegral [1 :: Int, 2, 3]))
  print (let xs = [] in (length xs, null (xs ++ "a")))
  print (go 10)
  print (showAll [1, 2, 3], showAll "abc")
  where
    go n = helper n []
      where helper 0 acc = acc
            helper m acc = helper (m - 1) (m : acc)
    showAll :: Show a => [a] -> String
    showAll = concatMap show
