module Types (Color(..), Pixel(Pixel), mkPixel, red, Canvas, blank, plot, pixels) where

data Color = Black | Gray Int | RGB Int Int Int

data Pixel = Pixel (Int, Int) Color

mkPixel :: Int -> Int -> Color -> Pixel
mkPixel x y = Pixel (x, y)

red :: Color
red = RGB 255 0 0

newtype Canvas = Canvas [Pixel]

blank :: Canvas
blank = Canvas []

plot :: Pixel -> Canvas -> Canvas
plot p (Canvas ps) = Canvas (p : ps)

pixels :: Canvas -> [Pixel]
pixels (Canvas ps) = reverse ps
