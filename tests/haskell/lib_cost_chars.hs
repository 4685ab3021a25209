module Main where
import Data.Char

-- The character classes over every code where Latin-1 and Unicode agree,
-- and the case mappings over ASCII.
main :: IO ()
main = do
  let cs = ['\0' .. '\255']
      ascii = ['\0' .. '\127']
  mapM_ (\(n, p) -> putStrLn (n ++ " " ++ show (filter p cs)))
    [("space", isSpace), ("digit", isDigit), ("oct", isOctDigit), ("hex", isHexDigit), ("upper", isUpper), ("alpha", isAlpha)]
  mapM_ (\(n, p) -> putStrLn (n ++ " " ++ show (filter p ascii))) [("lower", isLower), ("alnum", isAlphaNum)]
  print (map toUpper ascii)
  print (map toLower ascii)
  print (map toUpper "\224\233\246\247\248\254", map toLower "\192\201\214\215\216\222\223")
  -- Latin-1 only: the micro sign is lower case, the ordinal indicators of
  -- neither case, the superscripts and fractions numbers; y with diaeresis
  -- and the micro sign have no capital within Latin-1.
  print (isLower '\181', isLower '\170', isUpper '\170', isAlphaNum '\178', isAlphaNum '\189', isAlphaNum '\191', isAlpha '\215')
  print (toUpper '\255', toUpper '\181', toLower '\170')
