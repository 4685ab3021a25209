-- Interpreter loops whose step is a case over a pair with nested patterns,
-- with a catch-all row and without one (the pattern-match failure takes the
-- pairs no row covers). Each step is a tail call and holds only a few values,
-- so the loop runs in the default core however many steps it takes.
module Main where

data I = Load | Store | Dec | Jnz

-- The number of instructions run before the Jnz that finds zero.
run :: [I] -> Int -> Int
run code n = go 0 0 [] n
  where
    go count pc stack var = count `seq` case (code !! pc, stack) of
      (Load, _) -> go (count + 1) (pc + 1) (var : stack) var
      (Store, x : rest) -> x `seq` go (count + 1) (pc + 1) rest x
      (Dec, x : rest) -> let r = x - 1 in r `seq` go (count + 1) (pc + 1) (r : rest) var
      (Jnz, x : rest) -> if x == 0 then count else go (count + 1) 0 rest var
      (_, _) -> error "underflow"

-- The same without the catch-all row.
runPartial :: [I] -> Int -> Int
runPartial code n = go 0 0 [] n
  where
    go count pc stack var = count `seq` case (code !! pc, stack) of
      (Load, _) -> go (count + 1) (pc + 1) (var : stack) var
      (Store, x : rest) -> x `seq` go (count + 1) (pc + 1) rest x
      (Dec, x : rest) -> let r = x - 1 in r `seq` go (count + 1) (pc + 1) (r : rest) var
      (Jnz, x : rest) -> if x == 0 then count else go (count + 1) 0 rest var

-- Load, Dec, Store, Load, Jnz counts var down by one in each round of five;
-- the n-th round's Jnz finds zero after 5 * (n - 1) + 4 instructions.
main :: IO ()
main = do
  print (run [Load, Dec, Store, Load, Jnz] 3)
  print (run [Load, Dec, Store, Load, Jnz] 100000)
  print (runPartial [Load, Dec, Store, Load, Jnz] 40000)
