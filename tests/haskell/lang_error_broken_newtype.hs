-- A newtype declaration that does not parse, and an instance over its
-- constructor: the constructor is reported unbound where the methods use
-- it, and the methods are not compiled (compiling them reported internal
-- failures after the real errors).
module Main where

newtype Box a b { unBox :: a }

instance Functor (Box a) where
  fmap f (Box x) = Box x

main :: IO ()
main = print 1
