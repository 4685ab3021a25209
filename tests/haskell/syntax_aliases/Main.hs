-- Names through aliases: two modules under one alias (X for Data.List and
-- Data.Char), a qualified import whose list keeps out the name that would
-- clash with the other module under its alias (M.lookup is Data.Map's
-- only), a module re-exporting two imports under one alias as "module T",
-- an abstract type whose constructor stays hidden, and two modules that both
-- export size, told apart by their qualifiers while neither is used bare.
module Main where

import Toolkit
import Stack
import Queue
import qualified Stack as S (size)
import qualified Queue as Q
import qualified Data.List as X
import qualified Data.Char as X
import qualified Data.Map as M
import qualified Data.List as M (sortBy)
import qualified Data.Maybe as M (fromMaybe)

fill :: Int -> Stack Int
fill n = foldr push empty [1 .. n]

drain :: Stack a -> [a]
drain s = case pop s of
  Nothing -> []
  Just (x, rest) -> x : drain rest

main :: IO ()
main = do
  print (X.sort "hello", X.ord 'a', X.isDigit '7', X.nub [1, 1, 2], X.words "two words")
  let m = M.fromList (zip "abc" [1 ..])
  print (M.fromMaybe 0 (M.lookup 'b' m), M.lookup 'z' m, M.sortBy (flip compare) (M.elems m))
  putStrLn (shout "a b c")
  print (sortBy compare [3, 1, 2], nub "aabbc", toUpper 'q', isSpace ' ')
  print (S.size (fill 4), Q.size (emptyQ :: Queue Char), drain (fill 3))
