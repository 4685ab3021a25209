module Main where

-- A stack calculator in the State monad, a counter in StateT over IO, and
-- labels handed out from a map kept in the state.

import Control.Monad.State
import qualified Data.Map as M
import System.IO

type Stack = [Int]

push :: Int -> State Stack ()
push x = modify (x :)

pop :: State Stack (Maybe Int)
pop = do
  s <- get
  case s of
    [] -> return Nothing
    (x : xs) -> put xs >> return (Just x)

rpn :: String -> State Stack (Either String Int)
rpn input = go (words input)
  where
    go [] = do
      r <- pop
      rest <- get
      return (case (r, rest) of
                (Just v, []) -> Right v
                (Nothing, _) -> Left "empty"
                (_, more) -> Left ("left over " ++ show more))
    go (t : ts)
      | t `elem` ["+", "-", "*", "/"] = do
          b <- pop
          a <- pop
          case (a, b) of
            (Just x, Just y) ->
              if t == "/" && y == 0 then return (Left "division by zero")
              else push (op t x y) >> go ts
            _ -> return (Left ("too few operands for " ++ t))
      | otherwise = push (read t) >> go ts
    op "+" = (+)
    op "-" = (-)
    op "*" = (*)
    op _ = div

counterT :: StateT Int IO ()
counterT = do
  forM_ [1 .. 5 :: Int] $ \i -> do
    modify (+ i)
    s <- get
    when (even s) (lift (putStrLn ("even total " ++ show s)))
  n <- get
  liftIO (print n)

labels :: [String] -> State (M.Map String Int, Int) [Int]
labels = mapM label
  where
    label :: String -> State (M.Map String Int, Int) Int
    label w = do
      (m, next) <- get
      case M.lookup w m of
        Just i -> return i
        Nothing -> do
          put (M.insert w next m, next + 1)
          return next

main :: IO ()
main = do
  mapM_ (print . flip evalState [] . rpn) ["3 4 + 2 *", "5 1 2 + 4 * + 3 -", "1 +", "4 0 /", "-7 2 /", "1 2", ""]
  execStateT counterT 100 >>= print
  print (runState (labels (words "a b a c b d a")) (M.empty, 0))
  print (evalState (do { xs <- forM [1 .. 4] (\x -> state (\s -> (s * x, s + x))); s <- get; return (xs, s) }) (1 :: Int))
  print (execState (zipWithM_ (\i x -> modify (M.insertWith (++) (x :: Char) [i :: Int])) [0 ..] "abracadabra") M.empty)
  r <- evalStateT (do { put "x"; modify (++ "y"); s <- gets length; lift (return (s * 2)) }) ""
  print r
  print (evalState (foldM (\acc x -> do { modify (+ 1); return (acc + x) }) 0 [1 .. 10 :: Int]) (0 :: Int))
  print (runState (replicateM_ 3 (modify (* 2))) (1 :: Int), runState (return 'x') "s")
