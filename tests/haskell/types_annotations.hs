-- Signatures written inside expressions fix the types of the variables they
-- mention, lambda-bound ones too, for the whole expression around them: a
-- literal given to such a lambda takes the fixed type, and so does what the
-- lambda returns. (A Double shows with its ".0".)
module Main where

-- Only the annotation says the argument is a Double.
doubled = \x -> (x :: Double) * 2

-- A let with a signature inside a lambda fixes the lambda's argument, and
-- the lambda returns the argument itself.
same = \x -> let y :: Double
                 y = x
             in const x y

-- A where with a signature fixes the argument of the equation.
next x = y + 1
  where
    y :: Double
    y = x

-- Two annotations in one tuple, each for its own variable.
pair = \a b -> (a :: Double, b :: Integer)

-- An annotation inside a local function fixes the variable of the lambda
-- around it.
twice = \x -> let f z = z + (x :: Double) in f (f 0)

-- The annotated variable is also used bare, before its annotation.
both = \x -> (x, show (x :: Double))

main :: IO ()
main = do
  print (doubled 3)
  print (same 7)
  print (next 6)
  print (pair 1 2)
  print (twice 5)
  print (both 4)
  print ((\x -> (x :: Int) + 1) 3)
  print ((\x -> (x :: Double)) 4)
  print (map (\n -> (n :: Double) * 2) [1, 2, 3])
