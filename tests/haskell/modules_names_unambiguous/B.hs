-- Each name here is another entity than A's of the same name.
module B where

foo :: String
foo = "B.foo"

data TB = Mk String deriving Show

(<+>) :: String -> String -> String
a <+> b = a ++ b

own :: String
own = "B.own"
