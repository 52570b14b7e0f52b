#!/usr/bin/env python3
"""Lays every picture of a built resource directory on one sheet, to look at the art together.

    contact.py RESOURCE_DIR OUT.png [FOLDER ...]
"""
import sys
from pathlib import Path

from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from art import palette as P  # noqa: E402


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    root, out = Path(sys.argv[1]), Path(sys.argv[2])
    folders = sys.argv[3:] or [""]
    files = sorted(f for folder in folders for f in (root / folder).rglob("*") if f.suffix in (".png", ".jpg"))
    pictures = [Image.open(f).convert("RGBA") for f in files]
    width, x, y, row = 1400, 8, 8, 0
    places = []
    for picture in pictures:
        if x + picture.width > width - 8:
            x, y, row = 8, y + row + 8, 0
        places.append((x, y))
        x += picture.width + 8
        row = max(row, picture.height)
    sheet = Image.new("RGBA", (width, y + row + 8), P.PARCHMENT)
    draw = ImageDraw.Draw(sheet)
    for picture, (px, py) in zip(pictures, places):
        draw.rectangle([px - 1, py - 1, px + picture.width, py + picture.height], outline="#c8b48a")
        sheet.alpha_composite(picture, (px, py))
    sheet.convert("RGB").save(out)


if __name__ == "__main__":
    main()
