module System.Environment ( getArgs, getProgName ) where

-- brontel passes a program no arguments: the list is always empty.
getArgs :: IO [String]
getArgs = return []

getProgName :: IO String
getProgName = return "Main"
