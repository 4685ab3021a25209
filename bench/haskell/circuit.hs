-- A digital-circuit simulator: a netlist of gate records (an accumulator of
-- ripple-carry full adders and registers, and a parity tree) run cycle by
-- cycle over a signal type given by a class with superclasses, once over
-- Bool and twice over a three-valued logic with an unknown value.  The input
-- streams are made bit by bit and turned into cycles with transpose; the
-- output cycles are turned back into bit streams the same way.
module Main where

import Data.List (transpose)

infixr 3 &&&
infixr 2 |||

class Eq a => Logic a where
  lo, hi :: a
  inv :: a -> a
  (&&&), (|||) :: a -> a -> a
  xor :: a -> a -> a
  xor a b = (a &&& inv b) ||| (inv a &&& b)

class (Logic a, Show a) => Signal a where
  level :: a -> Int
  fromLevel :: Int -> a
  fromLevel 0 = lo
  fromLevel _ = hi

instance Logic Bool where
  lo = False
  hi = True
  inv = not
  (&&&) = (&&)
  (|||) = (||)
  xor = (/=)

instance Signal Bool where
  level b = if b then 1 else 0

data Tri = L | H | X deriving (Eq, Show)

instance Logic Tri where
  lo = L
  hi = H
  inv L = H
  inv H = L
  inv X = X
  L &&& _ = L
  _ &&& L = L
  H &&& H = H
  _ &&& _ = X
  H ||| _ = H
  _ ||| H = H
  L ||| L = L
  _ ||| _ = X

instance Signal Tri where
  level L = 0
  level H = 1
  level X = 2

-- Gate i drives wire i.  A register's slot is its place among the
-- registers; it shows its value of the last cycle and takes its input's.
data Op
  = Input Int
  | Zero
  | NotG Int
  | AndG Int Int
  | OrG Int Int
  | XorG Int Int
  | Register Int Int

data Gate = Gate {label :: String, op :: Op}

data Circuit = Circuit
  { gates :: [Gate],
    registers :: Int,
    watched :: [Int],
    parityWire :: Int
  }

-- A full adder from wire n on: the sum's wire, the carry's, the gates, the
-- next free wire.
fullAdder :: Int -> Int -> Int -> Int -> (Int, Int, [Gate], Int)
fullAdder a b c n =
  ( n + 1,
    n + 4,
    [ Gate "half" (XorG a b),
      Gate "sum" (XorG n c),
      Gate "c1" (AndG a b),
      Gate "c2" (AndG n c),
      Gate "carry" (OrG (n + 2) (n + 3))
    ],
    n + 5
  )

rippleAdder :: [Int] -> [Int] -> Int -> Int -> ([Int], [Gate], Int)
rippleAdder (a : as) (b : bs) c n = (s : ss, g ++ gs, n'')
  where
    (s, c', g, n') = fullAdder a b c n
    (ss, gs, n'') = rippleAdder as bs c' n'
rippleAdder _ _ _ n = ([], [], n)

-- A balanced tree of xors over the wires, from wire n on.
parityTree :: [Int] -> Int -> (Int, [Gate], Int)
parityTree [w] n = (w, [], n)
parityTree ws n = (n'', gl ++ gr ++ [Gate "parity" (XorG l r)], n'' + 1)
  where
    (left, right) = splitAt (length ws `div` 2) ws
    (l, gl, n') = parityTree left n
    (r, gr, n'') = parityTree right n'

-- An accumulator of `width` bits: registers on wires 0 .., inputs after
-- them, a zero, the adder of the two, the parity of the registers, and an
-- inverted copy of the top bit (unused: it costs a gate a cycle).
accumulator :: Int -> Circuit
accumulator width =
  Circuit
    { gates = regs ++ ins ++ [Gate "zero" Zero] ++ adder ++ parity ++ [Gate "spare" (NotG (width - 1))],
      registers = width,
      watched = [0 .. width - 1],
      parityWire = p
    }
  where
    regWires = [0 .. width - 1]
    inWires = [width .. 2 * width - 1]
    zero = 2 * width
    (sums, adder, n) = rippleAdder regWires inWires zero (zero + 1)
    (p, parity, _) = parityTree regWires n
    regs = [Gate ("acc" ++ show i) (Register i s) | (i, s) <- zip [0 ..] sums]
    ins = [Gate ("in" ++ show i) (Input i) | i <- [0 .. width - 1]]

-- One cycle: every wire's value, and the registers' next values.
cycleOnce :: Signal a => Circuit -> [a] -> [a] -> ([a], [a])
cycleOnce c state inputs = (values, [values !! i | Gate _ (Register _ i) <- gates c])
  where
    values = map (value . op) (gates c)
    at i = values !! i
    value (Input k) = inputs !! k
    value Zero = lo
    value (NotG a) = inv (at a)
    value (AndG a b) = at a &&& at b
    value (OrG a b) = at a ||| at b
    value (XorG a b) = xor (at a) (at b)
    value (Register k _) = state !! k

simulate :: Signal a => Circuit -> [a] -> [[a]] -> [[a]]
simulate _ _ [] = []
simulate c state (i : is) = values : simulate c state' is
  where
    (values, state') = cycleOnce c state i

-- The input streams: bit k of the cycles is a linear-feedback shift
-- register's output from a seed of its own.
lfsr :: Int -> [Int]
lfsr seed = map (`mod` 2) (tail (iterate next seed))
  where
    next s = (s `div` 2) + 32768 * ((s + s `div` 4 + s `div` 8 + s `div` 32) `mod` 2)

inputStreams :: Int -> Int -> [[Int]]
inputStreams width cycles = [take cycles (lfsr (1 + 97 * k)) | k <- [1 .. width]]

number :: Signal a => [a] -> Int
number bits = foldr (\b n -> 2 * n + level b) 0 bits

-- What a run shows: the last value of the registers, how often each
-- register bit changed, and how many cycles had odd parity.
data Stats = Stats {finalValue :: Int, toggles :: [Int], oddCycles :: Int, unknowns :: Int}

run :: Signal a => Circuit -> [a] -> [[Int]] -> Stats
run c initial streams =
  Stats
    { finalValue = number (map last regStreams),
      toggles = map changes regStreams,
      oddCycles = length (filter (== hi) (map (!! parityWire c) trace)),
      unknowns = length (filter (\v -> level v > 1) (concat regStreams))
    }
  where
    trace = simulate c initial (transpose (map (map fromLevel) streams))
    regStreams = transpose (map (\vs -> [vs !! w | w <- watched c]) trace)
    changes s = length (filter id (zipWith (/=) s (tail s)))

showStats :: String -> Stats -> String
showStats name s =
  name ++ ": value " ++ show (finalValue s) ++ ", toggles " ++ show (toggles s)
    ++ ", odd parity " ++ show (oddCycles s) ++ ", unknown " ++ show (unknowns s)

main :: IO ()
main = do
  let width = 10
      cycles = 80
      c = accumulator width
      streams = inputStreams width cycles
      -- The register bits show the sum of the inputs before the last cycle.
      expected = sum (map number' (init (transpose streams))) `mod` (2 ^ width)
      number' bits = foldr (\b n -> 2 * n + b) 0 bits
  putStrLn ("gates " ++ show (length (gates c)) ++ ", expected value " ++ show expected)
  putStrLn (showStats "bool" (run c (replicate width False) streams))
  putStrLn (showStats "tri" (run c (replicate width L) streams))
  let unknownTop = (replicate (width - 3) L ++ [X, L, L])
      s = run c unknownTop streams
  putStrLn (showStats "tri, bit 7 unknown" s {toggles = take 7 (toggles s)})
