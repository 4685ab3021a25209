module Main where

data Suit = Hearts | Diamonds | Clubs | Spades deriving (Show, Read, Eq, Ord, Enum, Bounded)
data Rank = Two | Three | Four | Five | Six | Seven | Eight | Nine | Ten | Jack | Queen | King | Ace
  deriving (Show, Read, Eq, Ord, Enum, Bounded)
data Card = Card { rank :: Rank, suit :: Suit } deriving (Show, Read, Eq, Ord)

data Pair a b = Pair a b deriving (Show, Read, Eq, Ord)
data Tagged t a = Tagged a deriving (Show, Eq, Ord)
data Op = Op :-> Op | Atom Char | Not Op deriving (Show, Read, Eq, Ord)
infixr 4 :->

newtype Wrap a = Wrap { unwrap :: a } deriving (Show, Read, Eq, Ord)

newtype Compose f g a = Compose (f (g a))

instance (Functor f, Functor g) => Functor (Compose f g) where
  fmap h (Compose x) = Compose (fmap (fmap h) x)

getCompose :: Compose f g a -> f (g a)
getCompose (Compose x) = x

data Level = Low | Mid | High deriving (Show, Eq, Ord, Enum, Bounded)

class (Bounded a, Enum a) => Cyclic a where
  next :: a -> a
  next x | fromEnum x == fromEnum (maxBound `asTypeOf` x) = minBound
         | otherwise = succ x
  prev :: a -> a
  prev x | fromEnum x == fromEnum (minBound `asTypeOf` x) = maxBound
         | otherwise = pred x

instance Cyclic Suit
instance Cyclic Level
instance Cyclic Bool where
  prev = not

allValues :: (Bounded a, Enum a) => [a]
allValues = [minBound .. maxBound]

fullDeck :: [Card]
fullDeck = [Card r s | s <- allValues, r <- allValues]

class FromInt a where
  fromInt :: Int -> a

instance FromInt Bool where fromInt = odd
instance FromInt Level where fromInt n = toEnum (n `mod` 3)
instance FromInt a => FromInt [a] where fromInt n = map fromInt [0 .. n - 1]
instance (FromInt a, FromInt b) => FromInt (a, b) where fromInt n = (fromInt n, fromInt (n + 1))

main :: IO ()
main = do
  print (length fullDeck, head fullDeck, last fullDeck)
  print (maximum fullDeck, minimum (filter ((== Spades) . suit) fullDeck))
  print (Card Ace Hearts < Card Two Spades, compare (Card Ten Clubs) (Card Ten Hearts))
  print [Two, Five ..]
  print [King, Jack .. Four]
  print (succ Hearts, pred Ace, fromEnum King, toEnum 3 :: Suit)
  print ([minBound .. maxBound] :: [Level], (minBound, maxBound) :: (Suit, Rank))
  print (map next [Hearts, Spades], map prev [Low, High], next True, prev False, next False)
  print (read "[Card {rank = Ace, suit = Spades},Card{rank=Two,suit=Hearts}]" :: [Card])
  print (read "Pair (-3) (Just Ten)" :: Pair Int (Maybe Rank))
  print (Pair (-3) [Just (-2)], Pair 'x' (Pair "y" ()))
  print (Tagged 5 :: Tagged Bool Int, Tagged (-1) < (Tagged 0 :: Tagged () Int))
  print (Atom 'a' :-> Atom 'b' :-> Not (Atom 'c'))
  print ((Atom 'a' :-> Atom 'b') :-> Atom 'c')
  print (read "(Atom 'p' :-> Atom 'q') :-> Atom 'r'" == ((Atom 'p' :-> Atom 'q') :-> Atom 'r'))
  print (Wrap (-5), Wrap (Just (Wrap 'x')), unwrap (Wrap [1 :: Int]))
  print (read "Wrap {unwrap = -7}" :: Wrap Int)
  print (reads "Wrap {unwrap = 3} tail" :: [(Wrap Int, String)])
  print (getCompose (fmap (+ 1) (Compose [Just 1, Nothing, Just (3 :: Int)])))
  print (getCompose (fmap show (Compose (Just [True, False]))))
  print (fromInt 4 :: [Bool], fromInt 2 :: (Level, [Level]))
  print (Not (Atom 'x') < Atom 'y', Atom 'z' < Not (Atom 'a'), (Atom 'a' :-> Atom 'b') < Atom 'a')
