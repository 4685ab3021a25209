module Text.Pretty (Doc, text, line, nest, (<+>), group', render, pretty) where

import Text.Token

-- A small pretty printer: documents of text, line breaks and nesting,
-- rendered with a width; blocks in braces are laid out over lines.

data Doc = Empty | Text String Doc | Line Int Doc

text :: String -> Doc
text s = Text s Empty

line :: Doc
line = Line 0 Empty

nest :: Int -> Doc -> Doc
nest _ Empty = Empty
nest i (Text s d) = Text s (nest i d)
nest i (Line j d) = Line (i + j) (nest i d)

infixr 6 <+>
(<+>) :: Doc -> Doc -> Doc
Empty <+> d = d
Text s a <+> d = Text s (a <+> d)
Line i a <+> d = Line i (a <+> d)

group' :: [Doc] -> Doc
group' = foldr (<+>) Empty

render :: Doc -> String
render Empty = ""
render (Text s d) = s ++ render d
render (Line i d) = '\n' : replicate i ' ' ++ render d

-- Statements end at ';', blocks open at '{' and close at '}'.
pretty :: [Token] -> Doc
pretty = go 0 []
  where
    go :: Int -> [Token] -> [Token] -> Doc
    go _ acc [] = flush acc
    go i acc (TSym ";" : ts) = flush (acc ++ [TSym ";"]) <+> brk i ts
    go i acc (TOpen '{' : ts) = flush (acc ++ [TOpen '{']) <+> nest (i + 2) line <+> go (i + 2) [] ts
    go i acc (TClose '}' : ts) = flush acc <+> nest (i - 2) line <+> text "}" <+> brk (i - 2) ts
    go i acc (t : ts) = go i (acc ++ [t]) ts

    brk i ts = if null ts || closing ts then goNext i ts else nest i line <+> go i [] ts
    goNext i ts = go i [] ts
    closing (TClose '}' : _) = True
    closing _ = False

    flush [] = Empty
    flush ts = text (spaced ts)

    spaced [] = ""
    spaced [t] = showToken t
    spaced (a : b : rest)
      | tight a b = showToken a ++ spaced (b : rest)
      | otherwise = showToken a ++ " " ++ spaced (b : rest)

    tight (TOpen _) _ = True
    tight _ (TClose _) = True
    tight _ (TSym ",") = True
    tight _ (TSym ";") = True
    tight (TIdent _) (TOpen '(') = True
    tight _ _ = False
