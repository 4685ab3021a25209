-- A little imperative language read, folded, compiled to a stack machine
-- and run, each program also run directly over its syntax to check it.
module Main where

import Compiler (compile)
import Eval (evaluate)
import Machine (execute, steps)
import Optimise (optimise)
import Parser (parseProgram)

programs :: [(String, String)]
programs =
  [ ( "primes",
      "n = 2; count = 0; \
      \while n < 500 { d = 2; prime = 1; \
      \  while d * d <= n && prime { if n % d == 0 { prime = 0; } d = d + 1; } \
      \  if prime { count = count + 1; last = n; } n = n + 1; } \
      \print count; print last;"
    ),
    ( "collatz",
      "# the longest chain from a start below 100\n\
      \start = 1; best = 0; longest = 0; \
      \while start < 100 { x = start; len = 1; \
      \  while x != 1 { if x % 2 == 0 { x = x / 2; } else { x = 3 * x + 1; } len = len + 1; } \
      \  if len > longest { longest = len; best = start; } start = start + 1; } \
      \print best; print longest;"
    ),
    ( "gcd",
      "total = 0; i = 1; \
      \while i <= 12 { j = 1; while j <= 12 { a = i; b = j; \
      \  while b != 0 { t = b; b = a % b; a = t; } total = total + a; j = j + 1; } i = i + 1; } \
      \print total;"
    ),
    ( "fold",
      "x = (2 + 3) * 4 - 0; y = -(-x) * 1; if 1 < 0 { print 0; } else { print y; } \
      \while 0 { print 1; } print !(x == 20) + 10 / 0;"
    )
  ]

main :: IO ()
main = mapM_ run programs
  where
    run (title, source) = do
      let program = parseProgram source
          folded = optimise program
          code = compile folded
          out = execute code
      putStrLn (title ++ ": " ++ show out ++ " in " ++ show (steps code) ++ " steps of "
        ++ show (length code) ++ " instructions")
      putStrLn ("  direct " ++ (if evaluate program == out then "agrees" else "differs: " ++ show (evaluate program)))
