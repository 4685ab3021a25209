module Main where

import Control.Monad
import Data.Maybe (catMaybes, fromJust, isJust, isNothing, listToMaybe, maybeToList, maybe)
import Data.Char (isDigit, digitToInt)

-- Control.Monad in the list, Maybe and IO monads.

safeDiv :: Int -> Int -> Maybe Int
safeDiv _ 0 = Nothing
safeDiv a b = Just (a `div` b)

parseDigit :: Char -> Maybe Int
parseDigit c = if isDigit c then Just (digitToInt c) else Nothing

parseNumber :: String -> Maybe Int
parseNumber [] = Nothing
parseNumber s = foldM (\acc c -> liftM (\d -> acc * 10 + d) (parseDigit c)) 0 s

pythagorean :: Int -> [(Int, Int, Int)]
pythagorean n = do
  a <- [1 .. n]
  b <- [a .. n]
  c <- [b .. n]
  guard (a * a + b * b == c * c)
  return (a, b, c)

powerset :: [a] -> [[a]]
powerset = filterM (const [True, False])

queens :: Int -> [[Int]]
queens n = foldM place [] [1 .. n]
  where
    place qs _ = [q : qs | q <- [1 .. n], safe q qs]
    safe q qs = and [q /= c && abs (q - c) /= d | (d, c) <- zip [1 ..] qs]

main :: IO ()
main = do
  print (map parseNumber ["123", "12a", "", "007"])
  print (foldM safeDiv 1000 [2, 5, 10], foldM safeDiv 1000 [2, 0, 10])
  print (sequence [Just 1, Just 2], sequence [Just 1, Nothing], sequence [[1, 2], [3, 4]])
  print (mapM parseDigit "123", mapM parseDigit "1x3", zipWithM safeDiv [10, 20] [2, 5])
  print (replicateM 2 "ab", replicateM 0 [1 :: Int], length (replicateM 3 [1 .. 4 :: Int]))
  print (liftM2 (+) (Just 3) (Just 4), liftM2 (,) [1, 2] "xy", liftM (* 2) [1, 2, 3], ap [succ, pred] [10, 20 :: Int])
  print (join [[1], [2, 3]], join (Just (Just 'j')), join (Just (Nothing :: Maybe Int)))
  print (msum [Nothing, Just 1, Just 2], mplus [1, 2] [3], (mzero :: Maybe Int), msum [[1], [], [2, 3 :: Int]])
  print (pythagorean 20)
  print (powerset [1, 2, 3 :: Int])
  print (length (queens 6), head (queens 8))
  print ((safeDiv 100 >=> safeDiv 50) 5, (safeDiv 2 <=< safeDiv 100) 0, (Just 5 >>= safeDiv 10) >>= safeDiv 7)
  print (catMaybes [Just 1, Nothing, Just 3], fromJust (Just 'q'), isJust (Nothing :: Maybe ()), isNothing (Nothing :: Maybe ()))
  print (listToMaybe [9, 8 :: Int], listToMaybe ([] :: [Int]), maybeToList (Just 'm'), maybe 0 (+ 1) (Just 41))
  print (fmap (+ 1) (Just 1), fmap length (Right "abc" :: Either Int String), (+ 1) <$> [1, 2, 3])
  print (do { x <- Right 3; y <- Left "stop"; return (x + y) } :: Either String Int)
  print ([1, 2, 3] >>= \x -> [x, x * 10], [1, 2] >> "ab", (Just 1 >> Nothing :: Maybe Int))
  r <- foldM (\acc x -> do { when (x `mod` 2 == 0) (putStrLn ("even " ++ show x)); return (acc + x) }) 0 [1 .. 6]
  print r
  forM_ [1 .. 3 :: Int] (\i -> unless (i == 2) (putStrLn (replicate i '*')))
  xs <- forM [1 .. 4 :: Int] (\i -> return (i * i))
  print xs
  zipWithM_ (\n s -> putStrLn (show n ++ ":" ++ s)) [1 :: Int ..] ["one", "two", "three"]
  replicateM_ 2 (putStr "hey ")
  putStrLn ""
  ys <- mapM (return . (* 3)) [1, 2, 3 :: Int]
  mapM_ print ys
  sequence_ [putStr "a", putStr "b", putStrLn "c"]
  pair <- mapAndUnzipM (\x -> return (x, -x)) [1, 2, 3 :: Int]
  print pair
  foldM_ (\acc x -> print (acc * x) >> return (acc * x)) 1 [2, 3, 4 :: Int]
  v <- liftM2 (++) (return "con") (return "cat")
  putStrLn v
  print =<< return (void (Just 3))
  print (filterM (\x -> if x > 0 then Just (even x) else Nothing) [2, 3, 4], filterM (\x -> Just (x > 1)) [0, 1, 2, 3 :: Int])
