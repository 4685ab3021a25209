-- Regular expressions matched by derivatives: a syntax of ten constructors
-- with derived Eq and Ord, kept in a normal form by smart constructors of
-- several overlapping equations whose guards compare regular expressions.
-- Patterns are read from text, strings matched against them a character at
-- a time, and each pattern's automaton built by exploring its derivatives.
module Main where

data Re
  = Nul
  | Eps
  | Sym Char
  | Cls Char Char
  | Dot
  | Star Re
  | Not Re
  | Seq Re Re
  | And Re Re
  | Alt Re Re
  deriving (Eq, Ord, Show)

-- Alternatives and conjunctions are kept as right-nested lists, sorted and
-- without repeats; Not Nul matches everything.
alt :: Re -> Re -> Re
alt Nul r = r
alt r Nul = r
alt (Not Nul) _ = Not Nul
alt _ (Not Nul) = Not Nul
alt (Alt r s) t = alt r (alt s t)
alt r s@(Alt t u)
  | r == t = s
  | r > t = alt t (alt r u)
alt r s
  | r == s = r
  | r < s = Alt r s
  | otherwise = Alt s r

conj :: Re -> Re -> Re
conj Nul _ = Nul
conj _ Nul = Nul
conj (Not Nul) r = r
conj r (Not Nul) = r
conj (And r s) t = conj r (conj s t)
conj r s@(And t u)
  | r == t = s
  | r > t = conj t (conj r u)
conj r s
  | r == s = r
  | r < s = And r s
  | otherwise = And s r

cat :: Re -> Re -> Re
cat Nul _ = Nul
cat _ Nul = Nul
cat Eps r = r
cat r Eps = r
cat (Seq r s) t = cat r (cat s t)
cat r s = Seq r s

star :: Re -> Re
star Nul = Eps
star Eps = Eps
star r@(Star _) = r
star r = Star r

complement :: Re -> Re
complement (Not r) = r
complement r = Not r

nullable :: Re -> Bool
nullable Nul = False
nullable Eps = True
nullable (Sym _) = False
nullable (Cls _ _) = False
nullable Dot = False
nullable (Star _) = True
nullable (Not r) = not (nullable r)
nullable (Seq r s) = nullable r && nullable s
nullable (And r s) = nullable r && nullable s
nullable (Alt r s) = nullable r || nullable s

deriv :: Char -> Re -> Re
deriv c re = case re of
  Nul -> Nul
  Eps -> Nul
  Sym d
    | c == d -> Eps
    | otherwise -> Nul
  Cls lo hi
    | lo <= c && c <= hi -> Eps
    | otherwise -> Nul
  Dot -> Eps
  Star r -> cat (deriv c r) (star r)
  Not r -> complement (deriv c r)
  Seq r s
    | nullable r -> alt (cat (deriv c r) s) (deriv c s)
    | otherwise -> cat (deriv c r) s
  And r s -> conj (deriv c r) (deriv c s)
  Alt r s -> alt (deriv c r) (deriv c s)

matches :: Re -> String -> Bool
matches re s = nullable (foldl (flip deriv) re s)

-- Reading a pattern.  Lowest to highest: |, &, juxtaposition, postfix * + ?,
-- prefix ~.  Atoms: a character, ., [x-y], ( ).
parseRe :: String -> Re
parseRe s = case alternatives s of
  (r, "") -> r
  (_, rest) -> error ("unread: " ++ rest)

alternatives, conjunctions, sequence', postfix, prefix :: String -> (Re, String)
alternatives s = case conjunctions s of
  (r, '|' : rest) -> let (r', rest') = alternatives rest in (alt r r', rest')
  result -> result
conjunctions s = case sequence' s of
  (r, '&' : rest) -> let (r', rest') = conjunctions rest in (conj r r', rest')
  result -> result
sequence' s = case s of
  (c : _) | c `notElem` "|&)" -> let (r, rest) = postfix s
                                     (r', rest') = sequence' rest
                                 in (cat r r', rest')
  _ -> (Eps, s)
postfix s = more (prefix s)
  where
    more (r, '*' : rest) = more (star r, rest)
    more (r, '+' : rest) = more (cat r (star r), rest)
    more (r, '?' : rest) = more (alt Eps r, rest)
    more result = result
prefix ('~' : rest) = (complement r, rest') where (r, rest') = prefix rest
prefix ('(' : rest) = case alternatives rest of
  (r, ')' : rest') -> (r, rest')
  _ -> error "expected )"
prefix ('[' : lo : '-' : hi : ']' : rest) = (Cls lo hi, rest)
prefix ('.' : rest) = (Dot, rest)
prefix (c : rest) = (Sym c, rest)
prefix [] = error "unexpected end"

-- The states of a pattern's automaton: its derivatives by every character
-- of the alphabet, and theirs, kept in a sorted list.
states :: String -> Re -> [Re]
states alphabet start = go [start] [start]
  where
    go seen [] = seen
    go seen (r : todo) = go seen' (new ++ todo)
      where
        (seen', new) = foldr visit (seen, []) [deriv c r | c <- alphabet]
        visit d (known, fresh)
          | d `member` known = (known, fresh)
          | otherwise = (insert d known, d : fresh)
    member x (y : ys)
      | x > y = member x ys
      | otherwise = x == y
    member _ [] = False
    insert x ys@(y : rest)
      | x > y = y : insert x rest
      | otherwise = x : ys
    insert x [] = [x]

-- Each pattern with the alphabet of the strings it is tried on.
patterns :: [(String, String)]
patterns =
  [ ("(a|b)*abb", "ab")
  , ("~(.*aa.*)&(a|b|c)*", "abc")
  , ("(ab|ba|cc)*(a|bc)+", "abc")
  , ("((a|b)(a|b))*&~(.*bbb.*)", "ab")
  , (".*a.....b.*", "abc")
  , ("[a-z]+@[a-z]+.(com|org)", "")
  ]

randoms :: Int -> [Int]
randoms seed = tail (iterate (\x -> (x * 1021 + 7919) `mod` 1048576) seed)

-- Strings of 1 to 24 characters of an alphabet, pseudo-randomly; for the
-- empty alphabet, addresses of a name, a host and an ending, some of them
-- spoilt.
strings :: String -> Int -> [String]
strings "" count = take count (addresses (randoms 99))
  where
    addresses (a : b : c : d : rest) =
      let (name, rest') = splitAt (a `div` 64 `mod` 6) rest
          (host, rest'') = splitAt (1 + b `div` 64 `mod` 8) rest'
          word = map (\x -> "abcmoxyz" !! (x `div` 64 `mod` 8))
          ending = ["com", "org", "net", "co", "or", "comm"] !! (c `div` 64 `mod` 6)
          at = if d `div` 64 `mod` 7 == 0 then "." else "@"
      in (word name ++ at ++ word host ++ "." ++ ending) : addresses rest''
strings alphabet count = take count (chop (randoms (length alphabet)))
  where
    n = length alphabet
    chop (x : xs) = let (s, rest) = splitAt (1 + x `div` 64 `mod` 24) xs
                    in map (\y -> alphabet !! (y `div` 64 `mod` n)) s : chop rest

main :: IO ()
main = do
  let res = [parseRe p | (p, _) <- patterns]
  print (head res)
  -- The strings are made again for each use, so that few are live at once.
  mapM_ (\(re, (_, alphabet)) -> print (length (filter (matches re) (strings alphabet 1500)))) (zip res patterns)
  print [length (states "abc@.mo" re) | re <- res]
