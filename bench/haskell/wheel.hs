-- Primes from a wheel, lazily and in terms of themselves: the candidates are
-- the numbers prime to 2, 3, 5 and 7 (a wheel of 48 gaps in 210), and the
-- composites among them are the union of each prime's multiples on the wheel,
-- merged by a foldr over the infinite list of primes, which is the list being
-- defined.  Prime pairs and triples are found with zipWith3 over shifted
-- copies of the list, and span cuts it into blocks of 10,000.
module Main where

wheelPrimes :: [Int]
wheelPrimes = [2, 3, 5, 7]

-- The gaps between the numbers below 211 prime to the wheel's primes,
-- starting from 11.
gaps :: [Int]
gaps = zipWith (-) (tail spokes) spokes
  where
    spokes = [n | n <- [11 .. 221], all (\p -> n `mod` p /= 0) wheelPrimes]

-- The numbers from n on the wheel, given the gaps from n on.
roll :: Int -> [Int] -> [Int]
roll n gs = n : roll' n gs
  where
    roll' m (g : rest) = let m' = m + g in m' : roll' m' rest
    roll' _ [] = []

candidates :: [Int]
candidates = roll 11 (cycle gaps)

-- Multiples of p on the wheel, from p * p: p times each candidate from p on.
multiples :: Int -> [Int]
multiples p = map (p *) (dropWhile (< p) candidates)

primes :: [Int]
primes = wheelPrimes ++ sieved

sieved :: [Int]
sieved = 11 : minus (tail candidates) composites

-- The union of every prime's multiples; the head of each comes before
-- everything that follows it, which lets foldr work on the infinite list.
composites :: [Int]
composites = foldr join [] (map multiples sieved)
  where
    join (x : xs) ys = x : union xs ys
    join [] ys = ys

union :: [Int] -> [Int] -> [Int]
union xs@(x : xt) ys@(y : yt)
  | x < y = x : union xt ys
  | y < x = y : union xs yt
  | otherwise = x : union xt yt
union xs [] = xs
union [] ys = ys

minus :: [Int] -> [Int] -> [Int]
minus xs@(x : xt) ys@(y : yt)
  | x < y = x : minus xt ys
  | y < x = minus xs yt
  | otherwise = minus xt yt
minus xs [] = xs
minus [] _ = []

-- Triples p, p + 2, p + 6 and p, p + 4, p + 6 of consecutive primes.
triples :: [(Int, Int, Int)]
triples = filter tight (zipWith3 (\a b c -> (a, b, c)) primes (tail primes) (drop 2 primes))
  where
    tight (a, _, c) = c - a == 6

twins :: [Int]
twins = [p | (p, q) <- zip primes (tail primes), q - p == 2]

-- How many primes lie in each block of `width` numbers, from 0.
perBlock :: Int -> [Int] -> [Int]
perBlock width = go width
  where
    go limit ps = let (inside, rest) = span (< limit) ps in length inside : go (limit + width) rest

main :: IO ()
main = do
  print (primes !! 19999)
  print (take 12 (drop 1000 primes))
  print (length (takeWhile (< 200000) twins))
  print (take 5 (dropWhile (\(a, _, _) -> a < 50000) triples))
  print (take 10 (perBlock 10000 primes))
  print (sum (takeWhile (< 100000) primes))
