module Main where
import qualified Data.Map as M
import qualified Data.Set as S
main :: IO ()
main = do
  let m1 = M.fromList [(1, "a"), (2, "b"), (3, "c")]
      m2 = M.fromList [(2, "X"), (3, "Y"), (4, "Z")]
  print (M.unionWith (++) m1 m2, M.unionWith (++) m2 m1, M.unionWith (++) (M.fromList [(2, "q")]) m1)
  print (M.elemAt 1 m1, M.findIndex 3 m1, M.lookupIndex 9 m1, M.split 2 m1, M.splitLookup 3 m2)
  print (M.mapKeysWith (++) (`div` 2) m1, M.mapKeys (`div` 2) m1, M.mapMaybe (\v -> if v == "b" then Nothing else Just (v ++ v)) m1)
  print (M.update (const Nothing) 2 m1, M.update (Just . (++ "!")) 2 m1, M.update (Just . (++ "!")) 7 m1)
  print (M.deleteMin m1, M.deleteMax m1, M.minView m1, M.maxViewWithKey m2, M.deleteFindMin m2)
  print (Just (M.fromList [(1 :: Int, 'x')]), M.fromList [(1 :: Int, M.fromList [(2 :: Int, 'y')])], read "fromList [(1,\"p\"),(0,\"q\")]" :: M.Map Int String)
  print (m1 == M.fromList [(3, "c"), (2, "b"), (1, "a")], compare m1 m2, m1 < m2, M.isSubmapOf (M.fromList [(1, "a")]) m1)
  print (M.foldlWithKey (\acc k v -> acc ++ show k ++ v) "" m1, M.foldr (++) "" m2, M.foldl (flip (++)) "" m2, M.foldr' (\v n -> n + length v) 0 m1)
  print (M.unions [m1, m2, M.singleton 9 "n"], M.unionsWith (++) [m1, m2, m1], M.intersection m1 m2, m1 M.\\ m2)
  let s = S.fromList "hello world"
  print (s, S.elems s, S.toDescList s, S.split 'l' s, S.elemAt 2 s, S.deleteMin s, S.findIndex 'o' s)
  print (S.isSubsetOf (S.fromList "low") s, S.unions [S.fromList [3, 1], S.fromList [2 :: Int]], S.lookupMin (S.empty :: S.Set Int), S.maxView (S.fromList [1, 5, 2 :: Int]))
  print (S.foldl (flip (:)) [] (S.fromList [3, 1, 2 :: Int]), S.foldr (:) [] (S.fromList [3, 1, 2 :: Int]), read "fromList [3,1,2]" :: S.Set Int)
