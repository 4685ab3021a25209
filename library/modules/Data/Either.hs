module Data.Either
  ( -- defined here
    lefts, rights, partitionEithers, isLeft, isRight, fromLeft, fromRight,
    -- from the Prelude
    Either(..), either
  ) where

lefts :: [Either a b] -> [a]
lefts es = [x | Left x <- es]

rights :: [Either a b] -> [b]
rights es = [y | Right y <- es]

partitionEithers :: [Either a b] -> ([a], [b])
partitionEithers es = foldr put ([], []) es
  where
    -- The pair is taken apart only when a side is wanted, so the result
    -- of a long or endless list comes as it is demanded.
    put (Left x) p = (x : fst p, snd p)
    put (Right y) p = (fst p, y : snd p)

isLeft :: Either a b -> Bool
isLeft (Left _) = True
isLeft (Right _) = False

isRight :: Either a b -> Bool
isRight (Left _) = False
isRight (Right _) = True

fromLeft :: a -> Either a b -> a
fromLeft _ (Left x) = x
fromLeft d (Right _) = d

fromRight :: b -> Either a b -> b
fromRight _ (Right y) = y
fromRight d (Left _) = d
