module Main where
import Data.Char (isSpace)

-- Which characters are spaces, and words split at each of them.
main :: IO ()
main = do
  print [c | c <- ['\0' .. '\255'], isSpace c]
  print (take 3 (words (cycle "a ")), words "", words "   ", words " \t\n\v\f\r\160x y\160\160z ", words "!~\DEL\159\161")
  print (lines "a\n\nb", lines "", lines "\n", unwords (words "  p  q "), take 2 (lines (cycle "ab\n")))
