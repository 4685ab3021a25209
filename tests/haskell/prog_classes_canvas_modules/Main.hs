module Main (main) where

import Types
import Render

main :: IO ()
main = do
  let c = foldr plot blank [mkPixel 0 0 Black, mkPixel 1 1 (Gray 0), mkPixel 2 2 red, mkPixel 3 0 (Gray 200)]
  print c
  print (Just (Gray (-3)), [RGB 1 2 3])
  print (Gray 0 == Black, red == RGB 255 0 0, Gray 1 == Black)
  let (pic, b) = render c
  putStr pic
  print b
  print (mconcat [Brightness 3, Brightness 9, mempty], mempty :: Brightness)
