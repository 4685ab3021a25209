module Data.Ledger.Types
  ( Amount
  , Entry(..)
  , Kind(Credit, Debit)
  , (<+>)
  , signed
  , module Data.Ledger.Money
  ) where

import Data.Ledger.Money

infixl 6 <+>

type Amount = Int

data Kind = Credit | Debit deriving (Show, Eq)

data Entry = Entry { entryDay :: Int, entryKind :: Kind, entryText :: String, entryAmount :: Amount }
  deriving Show

signed :: Entry -> Amount
signed e = case entryKind e of
  Credit -> entryAmount e
  Debit -> negate (entryAmount e)

(<+>) :: Amount -> Entry -> Amount
total <+> e = total + signed e
