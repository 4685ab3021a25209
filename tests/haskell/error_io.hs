-- IO failures: a pattern that does not match in a do block of IO calls the
-- monad's fail, which raises an IO error after the output before it; the
-- same kind of pattern in the Maybe monad only gives Nothing.
module Main where

firstOf :: [Int] -> Maybe Int
firstOf xs = do
  (x : _) <- Just xs
  return x

main :: IO ()
main = do
  print (firstOf [4, 5], firstOf [])
  line <- return "two words"
  [a, b] <- return (words line)
  putStrLn (b ++ " " ++ a)
  (c : _) <- return (filter (> 'z') line)
  putStrLn [c]
  putStrLn "not reached"
