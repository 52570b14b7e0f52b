#!/usr/bin/env python3
"""Puts the pictures of every screen on one sheet, each with its class name under it.

    contact_sheet.py FOLDER

Reads FOLDER/*.png (the smallest phone) and writes FOLDER/contact-sheet.png.
"""
import sys
from pathlib import Path

from PIL import Image, ImageDraw

COLUMNS = 6
THUMB_WIDTH = 160
CAPTION = 16
GAP = 8
BACKGROUND = (40, 32, 28)
INK = (240, 226, 190)


def main(folder: Path):
    pictures = sorted(p for p in folder.glob("*.png") if p.name != "contact-sheet.png")
    if not pictures:
        sys.exit(f"{folder}: no pictures of screens")
    thumbs = []
    for path in pictures:
        with Image.open(path) as picture:
            height = round(picture.height * THUMB_WIDTH / picture.width)
            thumbs.append((path.stem, picture.convert("RGB").resize((THUMB_WIDTH, height), Image.LANCZOS)))
    cell_height = max(thumb.height for _, thumb in thumbs) + CAPTION
    rows = (len(thumbs) + COLUMNS - 1) // COLUMNS
    columns = min(COLUMNS, len(thumbs))
    sheet = Image.new("RGB", (GAP + columns * (THUMB_WIDTH + GAP), GAP + rows * (cell_height + GAP)), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    for n, (name, thumb) in enumerate(thumbs):
        x = GAP + (n % COLUMNS) * (THUMB_WIDTH + GAP)
        y = GAP + (n // COLUMNS) * (cell_height + GAP)
        sheet.paste(thumb, (x, y))
        draw.text((x, y + thumb.height + 2), name, fill=INK)
    target = folder / "contact-sheet.png"
    sheet.save(target)
    print(f"{target}: {len(thumbs)} screens")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(Path(sys.argv[1]))
