module Data.Ratio
  ( -- from the Prelude, where the numeric classes need them
    Ratio, (%), numerator, denominator
  ) where
