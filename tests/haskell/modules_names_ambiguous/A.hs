-- Names that B, C or the Prelude also have.
module A where

foo :: Int
foo = 1

data TA = Mk Int deriving Show

(<+>) :: Int -> Int -> Int
a <+> b = a + b

shared :: String
shared = "shared, from A"

lookup :: Int -> String
lookup n = "A.lookup " ++ show n

own :: Int
own = 10
