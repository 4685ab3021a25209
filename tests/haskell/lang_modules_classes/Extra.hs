module Extra where

import Types

instance Named Colour where
  label c = "colour " ++ name c

instance Named a => Named (Box a) where
  name (Box x) = "box of " ++ name x

scaleAll :: Size -> [Shape] -> [Shape]
scaleAll k = map scale
  where scale s@(Circle r) = s { radius = k * r }
        scale s = s { width = k * width s, height = k * height s }
