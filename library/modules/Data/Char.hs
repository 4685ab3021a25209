module Data.Char
  ( -- defined here
    isControl, isPrint, isAscii, isLatin1, isAsciiUpper, isAsciiLower, isLetter,
    isPunctuation, isSymbol, isSeparator, isNumber, isMark,
    -- the Prelude's character functions, offered here too
    ord, chr, isSpace, isDigit, isOctDigit, isHexDigit, isUpper, isLower, isAlpha,
    isAlphaNum, toUpper, toLower, digitToInt, intToDigit, showLitChar, readLitChar,
    lexLitChar
  ) where

-- Characters are Latin-1 codes 0 .. 255; the classes below follow the
-- Unicode categories of those codes.

isControl :: Char -> Bool
isControl c = c < ' ' || (c >= '\DEL' && c < '\160')

-- The soft hyphen is a format character, neither a control nor printable.
isPrint :: Char -> Bool
isPrint c = not (isControl c) && c /= '\173'

isAscii :: Char -> Bool
isAscii c = c < '\128'

isLatin1 :: Char -> Bool
isLatin1 c = c <= '\255'

isAsciiUpper :: Char -> Bool
isAsciiUpper c = c >= 'A' && c <= 'Z'

isAsciiLower :: Char -> Bool
isAsciiLower c = c >= 'a' && c <= 'z'

isLetter :: Char -> Bool
isLetter c = isAlpha c

isPunctuation :: Char -> Bool
isPunctuation c = c `elem` "!\"#%&'()*,-./:;?@[\\]_{}\161\167\171\182\183\187\191"

isSymbol :: Char -> Bool
isSymbol c = c `elem` "$+<=>^`|~\162\163\164\165\166\168\169\172\174\175\176\177\180\184\215\247"

isSeparator :: Char -> Bool
isSeparator c = c == ' ' || c == '\160'

isNumber :: Char -> Bool
isNumber c = isDigit c || c `elem` "\178\179\185\188\189\190"

isMark :: Char -> Bool
isMark _ = False
