module Text.Read
  ( -- defined here
    readMaybe, readEither,
    -- from the Prelude
    Read, ReadS, readsPrec, readList, reads, read, readParen, lex
  ) where

-- The value the whole text reads as, spaces around it allowed; Nothing
-- when it reads as none or as more than one.
readMaybe :: Read a => String -> Maybe a
readMaybe s = case readEither s of
  Left _ -> Nothing
  Right x -> Just x

readEither :: Read a => String -> Either String a
readEither s = case [x | (x, t) <- reads s, ("", "") <- lex t] of
  [x] -> Right x
  [] -> Left "Prelude.read: no parse"
  _ -> Left "Prelude.read: ambiguous parse"
