-- The program of types_synonym_order with its synonyms declared last. A
-- synonym is known only after its declaration, and a type read with its
-- declaration (constructor fields, a record field, another synonym, a class
-- method's signature, an instance head, a foreign import) is read there: each
-- such use is reported where it stands, naming the synonym and its line.
-- The signatures and annotations of the module's bindings see every synonym.
module Main where

data V = C Env | I Int

data Term = Var String | App Term Term deriving Show

data Rules = Rules [Lemma]

data P = P Name deriving Show

data R = R { label :: Label } deriving Show

class Describe a where
  describe :: a -> Text

instance Describe Count where
  describe n = replicate n '*'

foreign import vorn "#add" plus :: Count -> Count -> Count

size :: V -> Int
size (C e) = length e
size (I _) = 0

count :: Rules -> Int
count (Rules ls) = length ls

swap :: Pair -> Pair
swap (a, b) = (b, a)

main :: IO ()
main = do
  print (size (C [("a", I 1), ("b", C [])]))
  print (count (Rules [(Var "x", App (Var "f") (Var "y"))]))
  print (P "x")
  print (R 'q')
  print (swap (1, 2))
  putStrLn (describe (plus 2 (3 :: Count)))

type Env = [(String, V)]
type Lemma = (Term, Term)
type Name = String
type Label = Char
type Pair = (Key, Key)
type Key = Int
type Text = String
type Count = Int
