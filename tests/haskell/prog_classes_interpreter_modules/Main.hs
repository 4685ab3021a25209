module Main (main) where

import Lang.Syntax (Stmt, vars)
import qualified Lang.Parser as Parse
import Lang.Eval as E

source :: String
source = unlines
  [ "n = 10; a = 0; b = 1;"
  , "while 0 < n { print a; t = a + b; a = b; b = t; n = n - 1; }"
  , "print -a * 2 + 100 % 7;"
  ]

report :: Either String E.Outcome -> IO ()
report (Left e) = putStrLn ("error: " ++ e)
report (Right o) = do
  print (output o)
  print (finalVars o)
  putStrLn ("steps: " ++ show (steps o))

main :: IO ()
main = do
  case Parse.runParser Parse.program source of
    Left e -> putStrLn ("parse error: " ++ e)
    Right prog -> do
      print (vars prog)
      report (run prog)
  print (Parse.runParser Parse.expression "1 + 2 * (3 - -4)")
  report (fmap id (Parse.runParser Parse.program "x = 1 / 0;") >>= run)
  report (either Left run (Parse.runParser Parse.program "print y;"))
  report (either Left run (Parse.runParser Parse.program "x = 1; while x { x = x + 0; }"))
  print (either (const 0) length (Parse.runParser Parse.program "x = 1 +;" :: Either String [Stmt]))
  print (Parse.runParser Parse.program "x = 1 +;")
