module Main where

-- Keeps a log under a name made from the time of day: the files named
-- without a colon are written and read back, the one with "12:30" in its
-- name is refused, as no file's name has a ':' before its first '/'.

logName :: (Int, Int) -> String
logName (h, m) = "log " ++ two h ++ ":" ++ two m ++ ".txt"
  where two n = if n < 10 then '0' : show n else show n

safeName :: (Int, Int) -> String
safeName = map (\c -> if c == ':' then '-' else c) . logName

main :: IO ()
main = do
  let entries = ["started", "working", "stopped"]
  writeFile (safeName (9, 5)) (unlines entries)
  s <- readFile (safeName (9, 5))
  putStrLn (safeName (9, 5) ++ ": " ++ show (lines s))
  putStrLn ("next: " ++ logName (12, 30))
  writeFile (logName (12, 30)) (unlines entries)
  putStrLn "not reached"
