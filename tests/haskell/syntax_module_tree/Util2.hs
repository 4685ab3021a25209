module Util2
  ( -- * Helpers
    twice   -- doubled application
  , My_Op(..)
  )
  where

twice :: (a -> a) -> a -> a
twice f = f . f

data My_Op = Inc | Dec deriving Show
