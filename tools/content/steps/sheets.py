"""Sprite sheets and bitmap fonts, packed at each tier from the pictures that the picture step drew.

content/art/*.sheets holds lines of two kinds:

- `sheet PLIST FOLDER [frames=PREFIX]`: every picture under FOLDER goes into PLIST's picture (PLIST with .png), and
  PLIST lists them as frames named FOLDER/NAME.png (PREFIX/NAME.png when given) in the property-list format that the
  engine's sheet reader takes (format 2: `frame`, `offset`, `rotated`, `sourceSize`, and the picture's name in
  `metadata`).
- `font FNT FOLDER`: the digits and signs under FOLDER become a bitmap font: FNT in the text form (`info`, `common`,
  `page`, `chars`, `char` lines) and its page picture beside it.

A sheet is packed again only when one of its pictures, its line's file or this step changed, or when a picture came or
went.
"""
import io
from pathlib import Path
from xml.sax.saxutils import escape

from PIL import Image

from art import describe
from art.theme import GLYPHS
from steps import resources

ORDER = 30  # after the pictures
PADDING = 2
STEP = Path(__file__).resolve()


def pack_frames(sizes):
    """Places pictures of `sizes` (name -> (w, h)) on shelves: returns the sheet's size and name -> (x, y)."""
    if not sizes:
        return (0, 0), {}
    area = sum((w + PADDING) * (h + PADDING) for w, h in sizes.values())
    widest = max(w for w, _ in sizes.values()) + PADDING
    width = 64
    while width < widest or width * width < area * 1.15:
        width *= 2
    places, x, y, shelf = {}, 0, 0, 0
    for name in sorted(sizes, key=lambda n: (-sizes[n][1], n)):
        w, h = sizes[name]
        if x + w > width:
            x, y, shelf = 0, y + shelf + PADDING, 0
        places[name] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
    return (width, y + shelf), places


def pictures_of(folder: Path, prefix: str):
    """The pictures under `folder`, by their frame names."""
    return {f"{prefix}/{p.relative_to(folder).as_posix()}": p for p in sorted(folder.rglob("*.png"))}


def atlas(files):
    """The packed picture of `files` (name -> path) and each frame's rectangle."""
    images = {name: Image.open(path).convert("RGBA") for name, path in files.items()}
    (width, height), places = pack_frames({name: image.size for name, image in images.items()})
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = {}
    for name, image in images.items():
        sheet.paste(image, places[name])
        rects[name] = (*places[name], *image.size)
    return sheet, rects


def png_bytes(image):
    buffer = io.BytesIO()
    image.save(buffer, "PNG", optimize=True)
    return buffer.getvalue()


def plist_text(rects, texture, size):
    def entry(name, x, y, w, h):
        return (
            f"        <key>{escape(name)}</key>\n        <dict>\n"
            f"            <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>\n"
            f"            <key>offset</key><string>{{0,0}}</string>\n"
            f"            <key>rotated</key><false/>\n"
            f"            <key>sourceSize</key><string>{{{w},{h}}}</string>\n        </dict>\n"
        )

    frames = "".join(entry(name, *rect) for name, rect in sorted(rects.items()))
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n    <key>frames</key>\n    <dict>\n'
        f"{frames}    </dict>\n    <key>metadata</key>\n    <dict>\n"
        f"        <key>format</key><integer>2</integer>\n"
        f"        <key>size</key><string>{{{size[0]},{size[1]}}}</string>\n"
        f"        <key>textureFileName</key><string>{escape(texture)}</string>\n    </dict>\n</dict>\n</plist>\n"
    )


def character_of(stem):
    """The character a digit picture stands for: its own name, or a sign's from the theme's glyphs."""
    if len(stem) == 1 and stem.isdigit():
        return stem
    return GLYPHS[stem][0] if stem in GLYPHS else None


def font_text(rects, page, size, name):
    height = max(h for _, _, _, h in rects.values())
    lines = [
        f'info face="{name}" size={height} bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        "padding=0,0,0,0 spacing=0,0",
        f"common lineHeight={height} base={height} scaleW={size[0]} scaleH={size[1]} pages=1 packed=0",
        f'page id=0 file="{page}"',
        f"chars count={len(rects)}",
    ]
    for char, (x, y, w, h) in sorted(rects.items(), key=lambda item: ord(item[0])):
        lines.append(
            f"char id={ord(char)} x={x} y={y} width={w} height={h} xoffset=0 yoffset={height - h} xadvance={w} "
            "page=0 chnl=15"
        )
    return "\n".join(lines) + "\n"


def outdated(pack, target: Path, folder: Path, inputs):
    """Whether `target` is older than its inputs, or than a picture's arrival in or removal from `folder`."""
    if pack.outdated(target, inputs):
        return True
    built = target.stat().st_mtime
    return any(d.stat().st_mtime > built for d in [folder, *(p for p in folder.rglob("*") if p.is_dir())])


def build_sheet(pack, tier: Path, plist: str, folder: str, inputs, frames=None):
    target = tier / plist
    files = pictures_of(tier / folder, frames or folder)
    if not outdated(pack, target, tier / folder, [*inputs, *files.values()]):
        return
    sheet, rects = atlas(files)
    texture = Path(plist).with_suffix(".png")
    pack.write_atomically(tier / texture, png_bytes(sheet))
    pack.write_atomically(target, plist_text(rects, texture.name, sheet.size).encode("utf-8"))


def build_font(pack, tier: Path, fnt: str, folder: str, inputs, frames=None):
    target = tier / fnt
    files = [p for p in (tier / folder).glob("*.png") if character_of(p.stem)]
    if not outdated(pack, target, tier / folder, [*inputs, *files]):
        return
    sheet, rects = atlas({character_of(p.stem): p for p in files})
    page = Path(fnt).with_suffix(".png")
    pack.write_atomically(tier / page, png_bytes(sheet))
    pack.write_atomically(target, font_text(rects, page.name, sheet.size, Path(fnt).stem).encode("utf-8"))


KINDS = {"sheet": (build_sheet, ".plist"), "font": (build_font, ".fnt")}


def build(pack):
    art = pack.source / "art"
    for description in sorted(art.glob("*.sheets")) if art.is_dir() else []:
        relative = description.relative_to(pack.source.parent)
        try:
            listed = describe.lines(description)
        except describe.LineError as error:
            pack.fail(relative, error.line, str(error))
            continue
        for line in listed:
            if (len(line.words) != 3 or line.words[0] not in KINDS or set(line.options) - {"frames"}
                    or (line.options and line.words[0] != "sheet")):
                pack.fail(relative, line.number, "expected `sheet PLIST FOLDER [frames=PREFIX]` or `font FNT FOLDER`")
                continue
            kind, target, folder = line.words
            frames = line.options.get("frames")
            builder, suffix = KINDS[kind]
            if not target.endswith(suffix) or ".." in Path(target).parts or ".." in Path(folder).parts:
                pack.fail(relative, line.number, f"{kind} {target}: expected a {suffix} path inside the pack")
                continue
            for directory in resources.DIRECTORIES:
                tier = pack.out / directory
                if not any((tier / folder).glob("*.png")):
                    pack.fail(relative, line.number, f"{kind} {target}: no pictures in {folder}/")
                    break
                builder(pack, tier, target, folder, [description, STEP], frames)
