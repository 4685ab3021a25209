-- A queue module behind an export list (abstract type, its Show instance), re-exported whole by another module beside its own data type, imported qualified, with hiding, and with the Prelude's lookup hidden and taken qualified.
module Main (main) where
import qualified Data.Queue as Q
import Shapes hiding (size)
import Prelude hiding (lookup)
import qualified Prelude as P

lookup :: Int -> String
lookup n = maybe "none" id (P.lookup n [(1, "one")])

bfs :: Q.Queue Int -> [Int] -> [Int]
bfs q acc = case Q.pop q of
  Nothing -> reverse acc
  Just (x, q')
    | x > 20 -> bfs q' (x : acc)
    | otherwise -> bfs (Q.push (2 * x + 1) (Q.push (2 * x) q')) (x : acc)

main :: IO ()
main = do
  print (map area [Circle 2, Rect 3 4])
  print (Q.push 3 (Q.push 2 (Q.push (1 :: Int) Q.empty)))
  print (toList (push 'b' (push 'a' empty)))
  print (Q.size (push True empty))
  putStrLn (lookup 1 ++ " " ++ lookup 2)
  print (bfs (Q.push 1 Q.empty) [])
