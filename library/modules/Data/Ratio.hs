module Data.Ratio
  ( -- from the Prelude, where the numeric classes need them
    Ratio, Rational, (%), numerator, denominator
  ) where
