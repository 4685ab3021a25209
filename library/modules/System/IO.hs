module System.IO
  ( -- defined here
    IOMode(..), BufferMode(..), Handle, stdin, stdout, stderr, openFile, hClose,
    hGetChar, hGetLine, hGetContents, hIsEOF, isEOF, hPutChar, hPutStr, hPutStrLn, hPrint, withFile,
    hFlush, hSetBuffering, hGetBuffering, handleForReading, handleForWriting,
    -- from the Prelude
    IO, putChar, putStr, putStrLn, print, getChar, getLine, getContents,
    interact, readFile, writeFile, appendFile, readIO, readLn, ioError, userError
  ) where

-- A handle is the machine's handle number with the mode it was opened in
-- and its file name; the mode lets a wrong-way use raise a Haskell IO error
-- instead of stopping the machine.  The Prelude's number-based operations do
-- the work.

data IOMode = ReadMode | WriteMode | AppendMode | ReadWriteMode
  deriving (Eq, Ord, Enum, Bounded, Show, Read)

data BufferMode = NoBuffering | LineBuffering | BlockBuffering (Maybe Int)
  deriving (Eq, Ord, Show, Read)

data Handle = Handle Int IOMode String

instance Eq Handle where
  (Handle a _ _) == (Handle b _ _) = a == b

instance Show Handle where
  showsPrec _ (Handle _ _ name) = showString "{handle: " . showString name . showChar '}'

stdin :: Handle
stdin = Handle 0 ReadMode "<stdin>"

stdout :: Handle
stdout = Handle 1 WriteMode "<stdout>"

stderr :: Handle
stderr = Handle 2 WriteMode "<stderr>"

-- Reading and writing one file through one handle is not offered by the
-- machine.  The two checks after it give the number of a handle that may be
-- read or written, or raise the IO error Haskell gives.
openFile :: FilePath -> IOMode -> IO Handle
openFile path mode =
  case mode of
    ReadMode -> primOpen path 0 >>= (\h -> return (Handle h ReadMode path))
    WriteMode -> primOpen path 1 >>= (\h -> return (Handle h WriteMode path))
    AppendMode -> primOpen path 2 >>= (\h -> return (Handle h AppendMode path))
    ReadWriteMode -> ioError (IOError (path ++ ": openFile: ReadWriteMode is not supported"))

hClose :: Handle -> IO ()
hClose (Handle h _ _) = primClose h

handleForReading :: Handle -> String -> IO Int
handleForReading (Handle h mode name) what =
  if mode == ReadMode then return h
  else ioError (IOError (name ++ ": " ++ what ++ ": illegal operation (handle is not open for reading)"))

handleForWriting :: Handle -> String -> IO Int
handleForWriting (Handle h mode name) what =
  if mode == ReadMode
    then ioError (IOError (name ++ ": " ++ what ++ ": illegal operation (handle is not open for writing)"))
    else return h

hGetChar :: Handle -> IO Char
hGetChar hd = handleForReading hd "hGetChar" >>= primHGetChar (handleName hd)

hGetLine :: Handle -> IO String
hGetLine hd = handleForReading hd "hGetLine" >>= primHGetLine (handleName hd)

hIsEOF :: Handle -> IO Bool
hIsEOF hd = handleForReading hd "hIsEOF" >>= primHIsEOF

isEOF :: IO Bool
isEOF = hIsEOF stdin

handleName :: Handle -> String
handleName (Handle _ _ name) = name

hGetContents :: Handle -> IO String
hGetContents hd = handleForReading hd "hGetContents" >>= primHGetContents

hPutChar :: Handle -> Char -> IO ()
hPutChar hd c = handleForWriting hd "hPutChar" >>= (\h -> primHPutChar h c)

hPutStr :: Handle -> String -> IO ()
hPutStr hd s = handleForWriting hd "hPutStr" >>= (\h -> primHPutStr h s)

hPutStrLn :: Handle -> String -> IO ()
hPutStrLn hd s = handleForWriting hd "hPutStr" >>= (\h -> primHPutStr h s >> primHPutChar h '\n')

hPrint :: Show a => Handle -> a -> IO ()
hPrint hd x = hPutStrLn hd (show x)

withFile :: FilePath -> IOMode -> (Handle -> IO r) -> IO r
withFile path mode act = openFile path mode >>= (\hd -> act hd >>= (\r -> hClose hd >> return r))

-- Output is not buffered by the program, so there is nothing to flush.
hFlush :: Handle -> IO ()
hFlush _ = return ()

hSetBuffering :: Handle -> BufferMode -> IO ()
hSetBuffering _ _ = return ()

hGetBuffering :: Handle -> IO BufferMode
hGetBuffering _ = return LineBuffering
