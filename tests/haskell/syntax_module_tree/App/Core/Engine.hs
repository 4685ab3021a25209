module App.Core.Engine (run) where
import Util2
import App.Core.Step (step)
run :: [My_Op] -> Int -> Int
run ops n = foldl (flip step) n ops + twice (+ 1) 0
