module Data.List
  ( -- defined here
    foldl', foldl1', sort, sortBy, sortOn, insert, insertBy, nub, nubBy, delete, deleteBy,
    (\\), union, unionBy, intersect, intersectBy, group, groupBy, partition,
    isPrefixOf, isSuffixOf, isInfixOf, stripPrefix, intercalate, intersperse, transpose,
    subsequences, permutations, tails, inits, find, findIndex, findIndices, elemIndex,
    elemIndices, genericLength, genericTake, genericDrop, genericSplitAt, genericIndex,
    genericReplicate, maximumBy, minimumBy, unfoldr, mapAccumL, mapAccumR, dropWhileEnd,
    uncons, zip4, zipWith4, deleteFirstsBy, isSubsequenceOf, scanl', iterate', singleton,
    -- the Prelude's list functions, offered here too
    map, (++), filter, head, last, tail, init, null, length, (!!), reverse,
    foldl, foldl1, foldr, foldr1, and, or, any, all, sum, product, concat, concatMap,
    maximum, minimum, scanl, scanl1, scanr, scanr1, iterate, repeat, replicate, cycle,
    take, drop, splitAt, takeWhile, dropWhile, span, break, elem, notElem, lookup,
    zip, zip3, zipWith, zipWith3, unzip, unzip3, lines, words, unlines, unwords
  ) where

-- Helpers live in where clauses: every top-level name here is exported.

infix 5 \\

foldl' :: (a -> b -> a) -> a -> [b] -> a
foldl' f z [] = z
foldl' f z (x : xs) = let z' = f z x in z' `seq` foldl' f z' xs

foldl1' :: (a -> a -> a) -> [a] -> a
foldl1' f (x : xs) = foldl' f x xs
foldl1' _ [] = error "Data.List.foldl1': empty list"

sort :: Ord a => [a] -> [a]
sort xs = sortBy compare xs

-- A stable bottom-up merge sort over the runs already in the list: a
-- falling run (strictly, so that equal elements keep their order) is
-- gathered reversed, a rising one is gathered and turned round.  Sorted
-- or reversed input is then a single run, and random input has half as
-- many runs as elements, which keeps fewer cells alive in a small core.
sortBy :: (a -> a -> Ordering) -> [a] -> [a]
sortBy cmp xs = mergeAll (runs xs)
  where
    runs (a : b : rest) = case cmp a b of
                            GT -> falling b [a] rest
                            _ -> rising b [a] rest
    runs short = [short]
    falling a acc (b : rest) = case cmp a b of
                                 GT -> falling b (a : acc) rest
                                 _ -> (a : acc) : runs (b : rest)
    falling a acc [] = [a : acc]
    rising a acc (b : rest) = case cmp a b of
                                GT -> reverse (a : acc) : runs (b : rest)
                                _ -> rising b (a : acc) rest
    rising a acc [] = [reverse (a : acc)]
    mergeAll [] = []
    mergeAll [ys] = ys
    mergeAll yss = mergeAll (mergePairs yss)
    mergePairs (as1 : bs1 : rest) = merge as1 bs1 : mergePairs rest
    mergePairs rest = rest
    merge as0 bs0 = case as0 of
                      [] -> bs0
                      (a : as1) -> case bs0 of
                                     [] -> as0
                                     (b : bs1) -> case cmp a b of
                                                    GT -> b : merge as0 bs1
                                                    _ -> a : merge as1 bs0

sortOn :: Ord b => (a -> b) -> [a] -> [a]
sortOn f xs = map snd (sortBy (\p q -> compare (fst p) (fst q)) (map (\x -> let y = f x in y `seq` (y, x)) xs))

insert :: Ord a => a -> [a] -> [a]
insert x ys = insertBy compare x ys

insertBy :: (a -> a -> Ordering) -> a -> [a] -> [a]
insertBy cmp x [] = [x]
insertBy cmp x (y : ys) = case cmp x y of
                            GT -> y : insertBy cmp x ys
                            _ -> x : y : ys

nub :: Eq a => [a] -> [a]
nub xs = nubBy (==) xs

nubBy :: (a -> a -> Bool) -> [a] -> [a]
nubBy eq xs = nubAfter eq xs []

-- Each element is compared with those kept, the latest first, the kept
-- one given first to eq.
nubAfter :: (a -> a -> Bool) -> [a] -> [a] -> [a]
nubAfter eq [] _ = []
nubAfter eq (y : ys) seen = if seenIn eq y seen then nubAfter eq ys seen else y : nubAfter eq ys (y : seen)

seenIn :: (a -> a -> Bool) -> a -> [a] -> Bool
seenIn eq y [] = False
seenIn eq y (s : ss) = if eq s y then True else seenIn eq y ss

delete :: Eq a => a -> [a] -> [a]
delete x ys = deleteBy (==) x ys

deleteBy :: (a -> a -> Bool) -> a -> [a] -> [a]
deleteBy eq x [] = []
deleteBy eq x (y : ys) = if eq x y then ys else y : deleteBy eq x ys

(\\) :: Eq a => [a] -> [a] -> [a]
xs \\ ys = foldl (flip delete) xs ys

union :: Eq a => [a] -> [a] -> [a]
union xs ys = unionBy (==) xs ys

unionBy :: (a -> a -> Bool) -> [a] -> [a] -> [a]
unionBy eq xs ys = xs ++ foldl (flip (deleteBy eq)) (nubBy eq ys) xs

intersect :: Eq a => [a] -> [a] -> [a]
intersect xs ys = intersectBy (==) xs ys

intersectBy :: (a -> a -> Bool) -> [a] -> [a] -> [a]
intersectBy eq xs ys = [x | x <- xs, any (eq x) ys]

group :: Eq a => [a] -> [[a]]
group xs = groupBy (==) xs

-- Each group is split off whole before it is given (as lines and words
-- split theirs), not through the lazy span: in a small core the lazy pairs
-- of a long group cost more cells than the group.  A group of endlessly
-- many equal elements therefore never comes.
groupBy :: (a -> a -> Bool) -> [a] -> [[a]]
groupBy eq [] = []
groupBy eq (x : xs) = case primSplitWhile (eq x) xs of
                        (ys, zs) -> (x : ys) : groupBy eq zs

partition :: (a -> Bool) -> [a] -> ([a], [a])
partition p xs = (filter p xs, filter (\x -> not (p x)) xs)

isPrefixOf :: Eq a => [a] -> [a] -> Bool
isPrefixOf [] _ = True
isPrefixOf (_ : _) [] = False
isPrefixOf (x : xs) (y : ys) = x == y && isPrefixOf xs ys

isSuffixOf :: Eq a => [a] -> [a] -> Bool
isSuffixOf xs ys = isPrefixOf (reverse xs) (reverse ys)

isInfixOf :: Eq a => [a] -> [a] -> Bool
isInfixOf needle haystack = any (isPrefixOf needle) (tails haystack)

stripPrefix :: Eq a => [a] -> [a] -> Maybe [a]
stripPrefix [] ys = Just ys
stripPrefix (x : xs) [] = Nothing
stripPrefix (x : xs) (y : ys) = if x == y then stripPrefix xs ys else Nothing

intercalate :: [a] -> [[a]] -> [a]
intercalate sep xss = concat (intersperse sep xss)

intersperse :: a -> [a] -> [a]
intersperse sep [] = []
intersperse sep (x : xs) = x : go xs
  where
    go [] = []
    go (y : ys) = sep : y : go ys

transpose :: [[a]] -> [[a]]
transpose [] = []
transpose ([] : xss) = transpose xss
transpose ((x : xs) : xss) = (x : [h | (h : _) <- xss]) : transpose (xs : [t | (_ : t) <- xss])

subsequences :: [a] -> [[a]]
subsequences xs = [] : nonEmpty xs
  where
    nonEmpty [] = []
    nonEmpty (y : ys) = [y] : foldr (\zs r -> zs : (y : zs) : r) [] (nonEmpty ys)

-- The argument itself comes first.  Then the elements are taken in turn:
-- each one, t, is placed before every element of every permutation of the
-- elements taken before it, with the elements not yet taken following
-- unchanged.  This is the order Haskell programs print.
permutations :: [a] -> [[a]]
permutations xs = xs : later xs []
  where
    later [] _ = []
    later (t : ts) done = [before ++ t : after ++ ts | p <- permutations done, (before, after) <- cuts p]
                          ++ later ts (t : done)
    cuts p = [splitAt i p | i <- [0 .. length p - 1]]

tails :: [a] -> [[a]]
tails [] = [[]]
tails (x : xs) = (x : xs) : tails xs

inits :: [a] -> [[a]]
inits [] = [[]]
inits (x : xs) = [] : map (x :) (inits xs)

find :: (a -> Bool) -> [a] -> Maybe a
find p [] = Nothing
find p (x : xs) = if p x then Just x else find p xs

findIndex :: (a -> Bool) -> [a] -> Maybe Int
findIndex p xs = case findIndices p xs of
                   [] -> Nothing
                   (i : _) -> Just i

findIndices :: (a -> Bool) -> [a] -> [Int]
findIndices p xs = [i | (x, i) <- zip xs (enumFrom 0), p x]

elemIndex :: Eq a => a -> [a] -> Maybe Int
elemIndex x xs = findIndex (== x) xs

elemIndices :: Eq a => a -> [a] -> [Int]
elemIndices x xs = findIndices (== x) xs

genericLength :: Num i => [a] -> i
genericLength xs = fromIntegral (length xs)

genericTake :: Integral i => i -> [a] -> [a]
genericTake n xs = take (fromIntegral n) xs

genericDrop :: Integral i => i -> [a] -> [a]
genericDrop n xs = drop (fromIntegral n) xs

genericSplitAt :: Integral i => i -> [a] -> ([a], [a])
genericSplitAt n xs = splitAt (fromIntegral n) xs

genericIndex :: Integral i => [a] -> i -> a
genericIndex xs n = xs !! fromIntegral n

genericReplicate :: Integral i => i -> a -> [a]
genericReplicate n x = replicate (fromIntegral n) x

maximumBy :: (a -> a -> Ordering) -> [a] -> a
maximumBy cmp [] = error "List.maximumBy: empty list"
maximumBy cmp (x : xs) = foldl' (\m y -> case cmp m y of
                                           GT -> m
                                           _ -> y) x xs

minimumBy :: (a -> a -> Ordering) -> [a] -> a
minimumBy cmp [] = error "List.minimumBy: empty list"
minimumBy cmp (x : xs) = foldl' (\m y -> case cmp m y of
                                           GT -> y
                                           _ -> m) x xs

unfoldr :: (b -> Maybe (a, b)) -> b -> [a]
unfoldr f b = case f b of
                Nothing -> []
                Just (a, b') -> a : unfoldr f b'

-- The pairs are taken apart only when a part is wanted, so that the list
-- of results comes as it is demanded, of an endless list too.
mapAccumL :: (acc -> x -> (acc, y)) -> acc -> [x] -> (acc, [y])
mapAccumL f s [] = (s, [])
mapAccumL f s (x : xs) = let p = f s x
                             q = mapAccumL f (fst p) xs
                         in (fst q, snd p : snd q)

mapAccumR :: (acc -> x -> (acc, y)) -> acc -> [x] -> (acc, [y])
mapAccumR f s [] = (s, [])
mapAccumR f s (x : xs) = let q = mapAccumR f s xs
                             p = f (fst q) x
                         in (fst p, snd p : snd q)

dropWhileEnd :: (a -> Bool) -> [a] -> [a]
dropWhileEnd p xs = foldr (\x r -> if p x && null r then [] else x : r) [] xs

uncons :: [a] -> Maybe (a, [a])
uncons [] = Nothing
uncons (x : xs) = Just (x, xs)

zip4 :: [a] -> [b] -> [c] -> [d] -> [(a, b, c, d)]
zip4 ws xs ys zs = zipWith4 (\w x y z -> (w, x, y, z)) ws xs ys zs

zipWith4 :: (a -> b -> c -> d -> e) -> [a] -> [b] -> [c] -> [d] -> [e]
zipWith4 f (w : ws) (x : xs) (y : ys) (z : zs) = f w x y z : zipWith4 f ws xs ys zs
zipWith4 f _ _ _ _ = []

deleteFirstsBy :: (a -> a -> Bool) -> [a] -> [a] -> [a]
deleteFirstsBy eq xs ys = foldl (flip (deleteBy eq)) xs ys

-- Whether the elements of the first list occur in the second in order, not
-- necessarily next to each other.
isSubsequenceOf :: Eq a => [a] -> [a] -> Bool
isSubsequenceOf [] _ = True
isSubsequenceOf (_ : _) [] = False
isSubsequenceOf (x : xs) (y : ys) = if x == y then isSubsequenceOf xs ys else isSubsequenceOf (x : xs) ys

-- scanl with each partial result forced before it is given.
scanl' :: (a -> b -> a) -> a -> [b] -> [a]
scanl' f q xs = q `seq` (q : (case xs of
                               [] -> []
                               (y : ys) -> scanl' f (f q y) ys))

-- iterate with each element forced before the next is computed from it.
iterate' :: (a -> a) -> a -> [a]
iterate' f x = x `seq` (x : iterate' f (f x))

singleton :: a -> [a]
singleton x = [x]
