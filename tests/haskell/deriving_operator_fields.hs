-- Record fields named by operators, and a record whose constructor is an
-- operator: derived Show writes them in parentheses, as Haskell does, and
-- derived Read reads that form back (with blanks anywhere between the
-- lexemes), but not the bare operator.
module Main where

data Op = Op { (<%>) :: Int } deriving (Show, Read)

data Two = Two { (&&&) :: Int, name :: String, (.|) :: Bool } deriving (Show, Read)

data T = (:%%) { x :: Int } deriving (Show, Read)

main :: IO ()
main = do
  print (Op 1)
  print (read "Op {(<%>) = 1}" :: Op)
  print (read " Op { ( <%> ) = -3 } " :: Op)
  print ((<%>) (Op 5))
  print (Two 1 "a" True)
  print (read (show (Two (-2) "b" False)) :: Two)
  print (Just (Op 2))
  print (read "Just (Op {(<%>) = 4})" :: Maybe Op)
  print (reads "Op {<%> = 1}" :: [(Op, String)])
  print ((:%%) 1)
  print (read "(:%%) {x = 7}" :: T)
