-- Derived instances on records and parameterised types: Show with negative
-- fields and infix constructors at each precedence, Read back of what Show
-- wrote, Ord on constructors and fields in order, Enum and Bounded on an
-- enumeration, and record construction, selection and update.
module Main where

data Suit = Clubs | Diamonds | Hearts | Spades
  deriving (Eq, Ord, Show, Read, Enum, Bounded)

data Card = Card { rank :: Int, suit :: Suit }
  deriving (Eq, Ord, Show, Read)

data Pair a b = Pair a b deriving (Eq, Ord, Show, Read)

data Tree a = Leaf | Node (Tree a) a (Tree a)
  deriving (Eq, Ord, Show, Read)

data V = V Int Int | Int :& Int | Maybe Int :^ [Int]
  deriving (Eq, Ord, Show, Read)
infixl 6 :&
infixr 8 :^

data Account = Account
  { owner :: String
  , balance :: Int
  , history :: [Int]
  , limit :: Maybe Int
  } deriving (Eq, Show, Read)

newtype Wrap = Wrap { unwrap :: Maybe Int } deriving (Eq, Ord, Show, Read)

insertT :: Ord a => a -> Tree a -> Tree a
insertT x Leaf = Node Leaf x Leaf
insertT x t@(Node l y r)
  | x < y = Node (insertT x l) y r
  | x > y = Node l y (insertT x r)
  | otherwise = t

deposit :: Int -> Account -> Account
deposit n acc = acc { balance = balance acc + n, history = n : history acc }

main :: IO ()
main = do
  print [minBound .. maxBound :: Suit]
  print (succ Clubs, pred Spades, fromEnum Hearts, toEnum 1 :: Suit)
  print ([Clubs, Hearts ..], [Spades, Hearts ..])
  print (read "Hearts" :: Suit, (read "[Clubs,Spades]" :: [Suit]))
  let c = Card { rank = -3, suit = Hearts }
  print c
  print (c { rank = 12 }, rank c, suit c)
  print (read (show c) == c, read " Card { rank = 7 , suit = Clubs } " :: Card)
  print (compare (Card 2 Spades) (Card 3 Clubs), Card 2 Spades < Card 2 Clubs)
  print (Pair (-1) (Just (-2)), Pair 'x' "y", Pair (Pair 1 2) [Left 3, Right 'z'])
  print (read "Pair (-5) (Just True)" :: Pair Int (Maybe Bool))
  let t = foldr insertT Leaf [5, 3, 8, 1, 4 :: Int]
  print t
  print (read (show t) == t, maximum [Leaf, Node Leaf 1 Leaf, Node Leaf 0 (Node Leaf 9 Leaf)])
  print [V 1 (-2), 3 :& (-4), Just (-5) :^ [-6], Nothing :^ []]
  print (Just (1 :& 2), [(-1) :& 2, 3 :& 4])
  print (read "Just (-5) :^ [6,7]" :: V, read "(1 :& 2)" :: V)
  print (compare (V 9 9) (0 :& 0), 1 :& 2 < 1 :& 3, sort3 (2 :& 1) (V 5 5) (Nothing :^ [1]))
  let acc = Account { owner = "ann \"the\" bold", balance = 0, history = [], limit = Just (-50) }
      acc' = deposit 30 (deposit (-10) acc)
  print acc'
  print (read (show acc') == acc', owner acc', limit acc')
  print (Wrap (Just (-1)), unwrap (Wrap Nothing), Wrap (Just 2) > Wrap Nothing)
  print (showsPrec 11 (-7 :: Int) "", show (Just (Just (-1))), show [Left 1, Right (-1)])
  where sort3 a b c = let [x, y, z] = foldr ins [] [a, b, c] in (x, y, z)
        ins v [] = [v]
        ins v (w:ws) | v <= w = v : w : ws
                     | otherwise = w : ins v ws
