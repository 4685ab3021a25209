module Main where

import Data.List (sortBy, groupBy, sort, nub, maximumBy, partition, (\\))
import Data.Ord (comparing)
import Data.Function (on)

-- A deck of cards: derived Enum and Bounded, a deterministic shuffle,
-- dealing, and naming poker hands.

data Suit = Clubs | Diamonds | Hearts | Spades
  deriving (Show, Read, Eq, Ord, Enum, Bounded)

data Rank = Two | Three | Four | Five | Six | Seven | Eight | Nine | Ten
          | Jack | Queen | King | Ace
  deriving (Show, Read, Eq, Ord, Enum, Bounded)

data Card = Card { rank :: Rank, suit :: Suit } deriving (Eq, Ord)

instance Show Card where
  show (Card r s) = showRank r ++ [head (show s)]
    where showRank x
            | x <= Ten = show (fromEnum x + 2)
            | otherwise = [head (show x)]

data Hand = HighCard | Pair | TwoPair | Three' | Straight | Flush | FullHouse | Four' | StraightFlush
  deriving (Show, Eq, Ord, Enum, Bounded)

fullDeck :: [Card]
fullDeck = [Card r s | s <- [minBound .. maxBound], r <- [minBound .. maxBound]]

shuffle :: Int -> [a] -> [a]
shuffle _ [] = []
shuffle seed xs = let i = seed `mod` length xs
                      (before, chosen : after) = splitAt i xs
                  in chosen : shuffle ((seed * 75 + 74) `mod` 65537) (before ++ after)

deal :: Int -> Int -> [a] -> ([[a]], [a])
deal players size cards = (hands, drop (players * size) cards)
  where hands = [[cards !! (p + players * k) | k <- [0 .. size - 1]] | p <- [0 .. players - 1]]

classify :: [Card] -> Hand
classify cards
  | straight && flush = StraightFlush
  | counts == [4, 1] = Four'
  | counts == [3, 2] = FullHouse
  | flush = Flush
  | straight = Straight
  | counts == [3, 1, 1] = Three'
  | counts == [2, 2, 1] = TwoPair
  | counts == [2, 1, 1, 1] = Pair
  | otherwise = HighCard
  where
    ranks = sort (map rank cards)
    counts = sortBy (flip compare) (map length (groupBy (==) ranks))
    flush = length (nub (map suit cards)) == 1
    straight = length (nub ranks) == 5 && (fromEnum (last ranks) - fromEnum (head ranks) == 4
                                           || ranks == [Two, Three, Four, Five, Ace])

main :: IO ()
main = do
  print (length fullDeck, head fullDeck, last fullDeck, [minBound .. maxBound :: Suit])
  print (succ Two, pred Ace, [Ten ..], fromEnum King, toEnum 3 :: Rank, [Two, Four .. Ace])
  print (read "Queen" :: Rank, read "[Hearts,Spades]" :: [Suit], maxBound :: Hand)
  let deck = shuffle 2024 fullDeck
      (hands, rest) = deal 4 5 deck
  print (length deck, sort deck == fullDeck, length rest)
  mapM_ (\(n, h) -> putStrLn ("player " ++ show n ++ ": " ++ unwords (map show (sort h)) ++ " -> " ++ show (classify h)))
        (zip [1 :: Int ..] hands)
  let best = maximumBy (comparing (classify . snd)) (zip [1 :: Int ..] hands)
  putStrLn ("best: player " ++ show (fst best))
  let tests = [ [Card Ten Hearts, Card Jack Hearts, Card Queen Hearts, Card King Hearts, Card Ace Hearts]
              , [Card Two Clubs, Card Two Spades, Card Two Hearts, Card Five Clubs, Card Five Diamonds]
              , [Card Ace Clubs, Card Two Spades, Card Three Hearts, Card Four Clubs, Card Five Diamonds]
              , [Card Nine Clubs, Card Nine Spades, Card Four Hearts, Card Four Clubs, Card King Diamonds]
              , [Card Three Clubs, Card Seven Clubs, Card Nine Clubs, Card Jack Clubs, Card King Clubs] ]
  print (map classify tests)
  let bySuit = groupBy ((==) `on` suit) (sortBy (comparing suit) (take 13 deck))
  print [(suit (head g), length g) | g <- bySuit]
  let (red, black) = partition (\c -> suit c `elem` [Diamonds, Hearts]) (take 10 deck)
  print (red, black)
  print (take 5 ((fullDeck \\ take 50 fullDeck) ++ [Card Two Clubs]), [h | h <- [minBound .. maxBound], h > FullHouse])
  print (compare (Card Ace Clubs) (Card Two Spades), Card Ten Hearts < Card Ten Spades, maximum (take 7 deck))
