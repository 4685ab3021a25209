-- Pattern bindings match lazily: a binding whose pattern would fail costs
-- nothing while none of its variables is used, and fails where it is
-- written once one is. The third line has no '=', so its value is wanted
-- from a binding that does not match.
module Main where

settings :: [String]
settings = ["width=80", "height=24", "colour", "depth=8"]

main :: IO ()
main = do
  mapM_ (\line -> do
           let (key, '=' : value) = break (== '=') line
               (first : _) = line
           putStrLn ("line starting with " ++ [first])
           putStrLn (key ++ " is " ++ value)) settings
