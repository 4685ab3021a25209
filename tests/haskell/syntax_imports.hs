-- Import forms: one module imported twice, by a list and by hiding, which
-- together bring in all of it; constructors listed by name; a qualified
-- import hiding a name; the Prelude hidden in part with its own filter
-- replaced, the original reached qualified; and a name the standard
-- modules elsewhere export from the Prelude (Rational from Data.Ratio).
module Main where
import Data.List (sort)
import Data.List hiding (sort, filter)
import Data.Ratio ((%), numerator, Rational)
import Data.Maybe (Maybe (Just, Nothing), mapMaybe)
import qualified Data.Map as Map hiding (filter)
import Prelude hiding (filter)
import qualified Prelude

filter :: (a -> Bool) -> [a] -> [a]
filter p = Prelude.filter (not . p)

main :: IO ()
main = do
  print (sort [3, 1, 2], nub [1, 1, 2], intercalate ", " ["a", "b"])
  print (numerator (6 % 4), mapMaybe (\x -> if x > 1 then Just x else Nothing) [1, 2, 3])
  print (Map.toList (Map.map (* 2) (Map.fromList [(1, 1)])), filter even [1 .. 6])
