"""The pictures of the sample pack: the palette, the drawing helpers and the generators of the theme and families."""
