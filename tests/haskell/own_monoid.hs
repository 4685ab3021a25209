-- The Haskell 98 Prelude has no Monoid and no (<>): a program declares its own.
module Main where

class Monoid a where
  mempty :: a
  mappend :: a -> a -> a

instance Monoid [b] where
  mempty = []
  mappend = (++)

newtype Total = Total Int

instance Monoid Total where
  mempty = Total 0
  mappend (Total a) (Total b) = Total (a + b)

infixr 6 <>

(<>) :: Monoid a => a -> a -> a
(<>) = mappend

total :: Total -> Int
total (Total n) = n

main :: IO ()
main = do
  putStrLn ("ab" <> mempty <> "cd")
  print (total (foldr (<>) mempty (map Total [1 .. 10])))
