-- Hand-written Show instances inside derived ones: an instance that gives
-- only show (so showsPrec ignores the precedence and nothing is put in
-- parentheses), and one with its own showsPrec and showList, which lists
-- of it use wherever they are shown.
module Main where
data V = V Int
instance Show V where
  show (V n) = "V " ++ show n
data W = W V [V] deriving Show
newtype N = N Int
instance Show N where
  showsPrec d (N n) = showParen (d > 10) (showString "N " . showsPrec 11 n)
  showList ns = showString ("<" ++ show (length ns) ++ ">")
main :: IO ()
main = do
  print (Just (V 3), [V 1, V (-2)], W (V 1) [V 2])
  print (Just (N (-1)), [N 1, N 2], Just [N 3], (N 4, [N 5]))
  putStrLn (shows (N 7) "!" ++ showsPrec 11 (N 8) "")
