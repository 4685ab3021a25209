-- Pattern bindings whose pattern holds a string: at the top level, in a do
-- block's let, in a tuple and behind an as-pattern; none is forced until
-- its names are used, and the top-level one binds nothing.
module Main where
"ab" = undefined
main :: IO ()
main = do
  let "q" = "r"
  print (let (a, "x") = (1 :: Int, "x") in a)
  print (let s@"yes" = "yes" in s)
  print (case "abc" of { "ab" -> 0; 'a':_ -> 1; _ -> 2 :: Int })
  print (f "hello", f "help", f "")
 where f "hello" = 1 :: Int
       f ('h':_) = 2
       f _ = 3
