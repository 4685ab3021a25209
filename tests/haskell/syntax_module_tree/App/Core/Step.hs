module App.Core.Step where
import Util2 (My_Op(..))
step :: My_Op -> Int -> Int
step Inc = (+ 1)
step Dec = subtract 1
