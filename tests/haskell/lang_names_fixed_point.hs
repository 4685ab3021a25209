-- A program's own Y, a constructor and a type, leaves the compiler's fixed point alone: every kind of recursion still ties its knot.
module Main where

data Id = A | Y deriving (Eq, Ord, Show, Read, Enum, Bounded)

data Y = Leaf | Node Y Id Y deriving Eq

-- Its dictionary refers to itself.
instance Show Y where
  show Leaf = "."
  show (Node l x r) = "(" ++ show l ++ show x ++ show r ++ ")"

-- Explicitly typed, by equations.
size :: Y -> Int
size Leaf = 0
size (Node l _ r) = size l + 1 + size r

-- Implicitly typed, by one equation.
count n = if n == 0 then 0 else 1 + count (n - 1)

-- Mutually recursive at the top level.
isEven :: Int -> Bool
isEven 0 = True
isEven n = isOdd (n - 1)

isOdd :: Int -> Bool
isOdd 0 = False
isOdd n = isEven (n - 1)

-- F is a static argument.
applyAll :: (Id -> Id) -> [Id] -> [Id]
applyAll f [] = []
applyAll f (x : xs) = f x : applyAll f xs

flipId :: Id -> Id
flipId A = Y
flipId Y = A

main :: IO ()
main = do
  print (Y == Y)
  print 5
  print (size t, count 4, isEven 10, isOdd 7)
  print (applyAll flipId [A, Y, Y])
  print t
  print (t == t, Node Leaf A Leaf == Node Leaf Y Leaf)
  let go k = if k == 0 then [] else Y : go (k - 1)
  print (go 2)
  let ping k = if k == 0 then "ping" else pong (k - 1)
      pong k = if k == 0 then "pong" else ping (k - 1)
  print (ping 3, pong 3)
  print (let xs = A : ys; ys = Y : xs in take 5 xs)
  print ([minBound .. maxBound] :: [Id], succ A, fromEnum Y, compare Y A, read "Y" :: Id)
  print (maximum [A, Y, A], [x | x <- [A ..], x /= A])
  where
    t = Node (Node Leaf A Leaf) Y Leaf
