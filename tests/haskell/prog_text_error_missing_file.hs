module Main where

-- Reads its settings from a file of key=value lines; the notes file it
-- wrote itself is read back, the settings file is missing.

parseSetting :: String -> Maybe (String, String)
parseSetting l = case break (== '=') l of
  (k, '=' : v) | not (null k) -> Just (k, v)
  _ -> Nothing

main :: IO ()
main = do
  writeFile "notes.txt" "width=40\nheight=12\n# comment\n"
  notes <- readFile "notes.txt"
  print [ s | Just s <- map parseSetting (lines notes) ]
  settings <- readFile "settings.cfg"
  print (map parseSetting (lines settings))
  putStrLn "not reached"
