-- Modules in a tree of folders: App.Core.Engine (in App/Core/) imports its
-- sibling App.Core.Step and the top-level Util2, both found from the
-- program's folder; Util2's export list spans lines with comments in it,
-- and names with digits and underscores.
module Main where
import App.Core.Engine
import Util2
main :: IO ()
main = print (run [Inc, Inc, Dec] 10, twice (* 3) 2, [Inc, Dec])
