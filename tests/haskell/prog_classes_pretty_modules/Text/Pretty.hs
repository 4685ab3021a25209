module Text.Pretty (Doc, text, (<+>), vcat, nest, render, Pretty(..)) where

infixr 6 <+>

data Doc = Text String | Cat Doc Doc | Lines [Doc] | Nest Int Doc

text :: String -> Doc
text = Text

(<+>) :: Doc -> Doc -> Doc
a <+> b = Cat a (Cat (Text " ") b)

vcat :: [Doc] -> Doc
vcat = Lines

nest :: Int -> Doc -> Doc
nest = Nest

render :: Doc -> String
render = unlines . go 0
  where
    go i (Text s) = [replicate i ' ' ++ s]
    go i (Cat a b) = joinLast (go i a) (go 0 b)
    go i (Lines ds) = concatMap (go i) ds
    go i (Nest j d) = go (i + j) d
    joinLast xs ys = init xs ++ [last xs ++ head ys] ++ tail ys

class Pretty a where
  pp :: a -> Doc
  ppList :: [a] -> Doc
  ppList xs = vcat (map pp xs)

instance Pretty Int where
  pp = text . show

instance Pretty Bool where
  pp b = text (if b then "true" else "false")

instance Pretty a => Pretty [a] where
  pp xs = vcat [text "list:", nest 2 (ppList xs)]

instance (Pretty a, Pretty b) => Pretty (Either a b) where
  pp (Left a) = text "L" <+> pp a
  pp (Right b) = text "R" <+> pp b
