"""The one palette of the game's look: ink, parchment, lacquer red, jade and gold, each with a light and a dark tone.

Every generated picture takes its colours from here, so the whole set changes together.
"""

INK = "#231b16"
INK_SOFT = "#4a3b31"
PARCHMENT = "#f2e2c0"
PARCHMENT_LIGHT = "#fbf3df"
PARCHMENT_DARK = "#d8bf8f"
RED = "#a3281d"
RED_LIGHT = "#d4503a"
RED_DARK = "#5e120c"
JADE = "#3b8a6e"
JADE_LIGHT = "#78c2a1"
JADE_DARK = "#1b4f3f"
GOLD = "#d2a23c"
GOLD_LIGHT = "#f7dd8b"
GOLD_DARK = "#83601c"
SILVER = "#c9cfd4"
SILVER_LIGHT = "#f4f7f9"
SILVER_DARK = "#6f7a83"
INDIGO = "#2e3f6b"
INDIGO_LIGHT = "#5b73a8"
PURPLE = "#5d3566"
PURPLE_LIGHT = "#8e5d99"
OCHRE = "#b57a2a"
OCHRE_LIGHT = "#dba85a"
GREY = "#8d8577"
GREY_LIGHT = "#c2bba9"

# Colour pairs (main, light) that families pick from by id.
ROBES = [
    (RED, RED_LIGHT),
    (JADE, JADE_LIGHT),
    (INDIGO, INDIGO_LIGHT),
    (OCHRE, OCHRE_LIGHT),
    (PURPLE, PURPLE_LIGHT),
    (INK_SOFT, GREY),
    (GOLD_DARK, GOLD),
]
SKINS = [("#f1cfa6", "#d9a97c"), ("#e8bb8b", "#c98f5e"), ("#f6dcc0", "#e0b48e"), ("#d7a577", "#b07a4c")]
HAIRS = ["#16110e", "#2b1d14", "#3d2b1f", "#8c8780", "#e6e2da"]
