#!/usr/bin/python3
"""The sample pack's pictures, sheets, fonts and sounds, built from a scratch copy of content/.

The pack is built once; the fault cases then add one broken source each to the copy and build again over that pack,
so that only the broken file is looked at anew.
"""
import hashlib
import plistlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "tools" / "content" / "build.py"
sys.path.insert(0, str(ROOT / "tools" / "content"))
from art import describe, families, theme  # noqa: E402
from steps import art as art_step  # noqa: E402

LOW, HIGH = "resources-iphone", "resources-iphonehd"
scratch = None


def build():
    return subprocess.run([sys.executable, str(BUILD), str(scratch / "content"), str(scratch / "pack")],
                          capture_output=True, text=True)


def setUpModule():
    global scratch
    scratch = Path(tempfile.mkdtemp(prefix="art-test-"))
    shutil.copytree(ROOT / "content", scratch / "content")
    result = build()
    if result.returncode != 0:
        raise AssertionError(f"the sample pack does not build:\n{result.stderr}")


def tearDownModule():
    shutil.rmtree(scratch, ignore_errors=True)


def tier(name):
    return scratch / "pack" / name


def picture(path):
    with Image.open(path) as image:
        image.load()
        return image


def sheet_folders():
    """The folder each sheet packs, by the sheet's name: `sheet PLIST FOLDER` in content/art/*.sheets."""
    folders = {}
    for described in (scratch / "content" / "art").glob("*.sheets"):
        for line in described.read_text(encoding="utf-8").splitlines():
            words = line.split()
            if words[:1] == ["sheet"]:
                folders[words[1]] = words[2]
    return folders


def opaque(image):
    return image.convert("RGBA").getchannel("A").getbbox() is not None


class Sheets(unittest.TestCase):
    def test_every_frame_lies_inside_its_picture_and_holds_that_picture(self):
        plists = sorted(tier(LOW).glob("*.plist"))
        self.assertTrue(plists)
        folders = sheet_folders()
        for directory in (LOW, HIGH):
            for plist in sorted(tier(directory).glob("*.plist")):
                with self.subTest(sheet=f"{directory}/{plist.name}"):
                    top = plistlib.loads(plist.read_bytes())
                    self.assertEqual(top["metadata"]["format"], 2)
                    sheet = picture(plist.with_name(top["metadata"]["textureFileName"])).convert("RGBA")
                    folder = folders.get(plist.name, plist.stem)
                    loose = {f"{folder}/{p.name}" for p in (tier(directory) / folder).glob("*.png")}
                    self.assertEqual(set(top["frames"]), loose)
                    boxes = []
                    for name, frame in top["frames"].items():
                        x, y, w, h = map(int, re.findall(r"-?\d+", frame["frame"]))
                        self.assertFalse(frame["rotated"])
                        self.assertEqual(frame["sourceSize"], f"{{{w},{h}}}")
                        self.assertTrue(0 <= x and 0 <= y and x + w <= sheet.width and y + h <= sheet.height, name)
                        alone = picture(tier(directory) / name).convert("RGBA")
                        self.assertEqual(sheet.crop((x, y, x + w, y + h)).tobytes(), alone.tobytes(), name)
                        boxes.append((x, y, x + w, y + h))
                    for i, a in enumerate(boxes):
                        for b in boxes[i + 1:]:
                            overlap = a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]
                            self.assertFalse(overlap, f"frames {a} and {b} overlap")

    def test_the_digit_font_covers_the_digits_inside_its_page(self):
        for directory in (LOW, HIGH):
            text = (tier(directory) / "fonts" / "number.fnt").read_text()
            page = picture(tier(directory) / "fonts" / re.search(r'file="([^"]+)"', text)[1])
            chars = {}
            for line in text.splitlines():
                if line.startswith("char "):
                    fields = dict(word.split("=") for word in line.split()[1:])
                    chars[chr(int(fields["id"]))] = fields
                    x, y, w, h = (int(fields[k]) for k in ("x", "y", "width", "height"))
                    self.assertTrue(x + w <= page.width and y + h <= page.height)
            self.assertLessEqual(set("0123456789.%"), set(chars))
            self.assertIn(f"chars count={len(chars)}", text)


class Pictures(unittest.TestCase):
    def test_every_described_picture_renders_at_both_tiers_and_twice_the_size(self):
        generators = art_step.GENERATORS
        for description in sorted((ROOT / "content" / "art").glob("*.pictures")):
            for described in describe.pictures(description, generators):
                with self.subTest(picture=described.output):
                    low = picture(tier(LOW) / described.output)
                    high = picture(tier(HIGH) / described.output)
                    self.assertEqual(high.size, (low.size[0] * 2, low.size[1] * 2))
                    self.assertTrue(opaque(high))

    def test_forty_portraits_are_forty_characters(self):
        for crop in ("head", "half", "whole"):
            digests = {hashlib.sha1((tier(LOW) / f"avatar/npc/{crop}/{i}.png").read_bytes()).digest()
                       for i in range(1, 41)}
            self.assertEqual(len(digests), 40, crop)

    def test_a_named_figure_is_drawn_as_the_sex_the_figure_table_gives_it(self):
        rows = [line for source in sorted((ROOT / "content" / "tables" / "base_npc").glob("*.tsv"))
                for line in source.read_text(encoding="utf-8").splitlines()[1:]]
        header = rows[0].split("\t")
        figure, gender = header.index("figure_no"), header.index("gender")
        for row in rows[1:]:
            if row == rows[0]:
                continue
            cells = row.split("\t")
            number = int(cells[figure])
            if number <= families.GENERIC_FACES:
                continue
            with self.subTest(figure=number):
                self.assertEqual(families.features(number)["female"], cells[gender] == "2")

    def test_drawings_become_their_named_format(self):
        self.assertEqual(picture(tier(HIGH) / "scene" / "login.jpg").format, "JPEG")
        self.assertEqual(picture(tier(LOW) / "scene" / "main.jpg").size, (1024, 1152))
        self.assertEqual(picture(tier(HIGH) / "bg" / "dialog.png").format, "PNG")


def curled_panels():
    """Every described panel whose corners have curls, with how far in they reach."""
    found = {}
    for description in sorted((ROOT / "content" / "art").glob("*.pictures")):
        for described in describe.pictures(description, art_step.GENERATORS):
            if described.generator == "panel" and theme.curl_reach(**described.options) > 0:
                found[described.output] = theme.curl_reach(**described.options)
    return found


def nine_slices(folder):
    """(file, picture, insets) of every Scale9Sprite that the layouts of `folder` cut, with
    their styles applied as the reader applies them: imported files' styles, then the file's own, a style's own
    styles before it, and the node's attributes last."""
    def styles_of(path, seen=()):
        root = ElementTree.parse(path).getroot()
        styles = {}
        for element in root:
            if element.tag == "import" and element.get("file") not in seen:
                styles.update(styles_of(folder / element.get("file"), (*seen, element.get("file")))[1])
            elif element.tag == "style":
                styles[element.get("name")] = element.attrib
        return root, styles

    def resolved(attributes, styles):
        out = {}
        for name in attributes.get("style", "").split():
            out.update(resolved(styles.get(name, {}), styles))
        out.update({key: value for key, value in attributes.items() if key not in ("style", "name")})
        return out

    for path in sorted(folder.rglob("*.ccbi")):
        root, styles = styles_of(path, (path.relative_to(folder).as_posix(),))
        for element in root.iter("Scale9Sprite"):
            attributes = resolved(element.attrib, styles)
            insets = [float(part) for part in attributes.get("insets", "0,0,0,0").split(",")]
            yield path.name, attributes.get("picture"), insets


class Layouts(unittest.TestCase):
    def test_a_panel_with_corner_curls_is_never_cut_inside_its_curls(self):
        curled = curled_panels()
        self.assertIn("bg9/panel.png", curled)
        self.assertNotIn("bg9/chat_bg.png", curled)
        cut = list(nine_slices(ROOT / "content" / "layouts"))
        self.assertTrue(any(picture == "bg9/resultbg.png" for _, picture, _ in cut))
        for name, picture, insets in cut:
            if picture in curled:
                with self.subTest(layout=name, picture=picture):
                    self.assertGreaterEqual(min(insets), curled[picture], f"insets {insets}")

    def test_the_check_applies_styles_and_imports_as_the_reader_does(self):
        folder = scratch / "layouts-check"
        folder.mkdir(exist_ok=True)
        (folder / "Common.ccbi").write_text(
            '<layout><style name="plate" picture="bg9/panel.png" insets="24,24,24,24"/><Node/></layout>')
        (folder / "Screen.ccbi").write_text(
            '<layout><import file="Common.ccbi"/><style name="tight" style="plate" insets="12,12,12,12"/>'
            '<Node><Scale9Sprite style="plate"/><Scale9Sprite style="tight"/>'
            '<Scale9Sprite style="tight" insets="20,20,20,20"/>'
            '<Scale9Sprite style="plate" picture="bg9/chat_bg.png" insets="6,6,6,6"/></Node></layout>')
        cut = [(picture, insets) for name, picture, insets in nine_slices(folder) if name == "Screen.ccbi"]
        self.assertEqual(cut, [("bg9/panel.png", [24] * 4), ("bg9/panel.png", [12] * 4),
                               ("bg9/panel.png", [20] * 4), ("bg9/chat_bg.png", [6] * 4)])


class Sounds(unittest.TestCase):
    def test_every_sound_is_in_both_directories_and_is_heard(self):
        sources = sorted((ROOT / "content" / "sounds").rglob("*.sound"))
        self.assertTrue(sources)
        for source in sources:
            name = source.relative_to(ROOT / "content" / "sounds").with_suffix("")
            name = name if name.suffix == ".wav" else name.with_name(name.name + ".mp3")
            with self.subTest(sound=str(name)):
                self.assertEqual((tier(LOW) / name).read_bytes(), (tier(HIGH) / name).read_bytes())
                decoded = tier(LOW) / name
                if name.suffix == ".mp3":
                    decoded = scratch / "decoded.wav"
                    subprocess.run(["lame", "--quiet", "--decode", str(tier(LOW) / name), str(decoded)], check=True)
                stat = subprocess.run(["sox", str(decoded), "-n", "stat"], capture_output=True, text=True).stderr
                # a noise drifts to one side, so the loudest sample may be a negative one
                peaks = [abs(float(re.search(rf"{side} amplitude:\s+(-?[\d.]+)", stat)[1])) for side in ("Maximum", "Minimum")]
                self.assertGreater(max(peaks), 0.1)


class Incremental(unittest.TestCase):
    def test_a_picture_no_longer_described_leaves_the_pack_and_its_sheet(self):
        extra = scratch / "content" / "art" / "extra.pictures"
        extra.write_text("icon/extra_badge.png badge\n", encoding="utf-8")
        try:
            self.assertEqual(build().returncode, 0)
            for directory in (LOW, HIGH):
                frames = plistlib.loads((tier(directory) / "ico.plist").read_bytes())["frames"]
                self.assertIn("icon/extra_badge.png", frames)
        finally:
            extra.unlink()
        self.assertEqual(build().returncode, 0)
        for directory in (LOW, HIGH):
            self.assertFalse((tier(directory) / "icon" / "extra_badge.png").exists())
            frames = plistlib.loads((tier(directory) / "ico.plist").read_bytes())["frames"]
            self.assertNotIn("icon/extra_badge.png", frames)
            self.assertIn("icon/bubble.png", frames)

    def test_a_second_build_writes_nothing(self):
        before = {p: p.stat().st_mtime_ns for p in (scratch / "pack").rglob("*") if p.is_file()}
        self.assertEqual(build().returncode, 0)
        after = {p: p.stat().st_mtime_ns for p in (scratch / "pack").rglob("*") if p.is_file()}
        self.assertEqual(before, after)


BROKEN = [
    # (file added to the copy of content/, its text, what the build must say)
    ("art/broken.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">\n<rect width="4"\n</svg>\n',
     "content/art/broken.svg:3"),
    ("art/refused.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"/>\n', "content/art/refused.svg"),
    ("art/broken.pictures", "# one good line, then a generator that does not exist\nx/a.png badge\nx/b.png teapot\n",
     "content/art/broken.pictures:3"),
    ("art/broken.pictures", "x/a.png button tone=teal\n", "content/art/broken.pictures:1: x/a.png: unknown tone teal"),
    ("art/broken.pictures", "x/a.png button colour=red\n", "content/art/broken.pictures:1"),
    ("art/broken.pictures", "\nx/%d.png portrait ids=3-1\n", "content/art/broken.pictures:2"),
    ("art/broken.pictures", "x/a.png badge\nx/a.png star\n", "content/art/broken.pictures:2: x/a.png is already drawn"),
    # One picture from two sources would be whichever was drawn last: a drawing and a description, or two families.
    ("art/broken.pictures", "bg/dialog.png panel\n",
     "content/art/broken.pictures:1: bg/dialog.png is already drawn by content/art/bg/dialog.svg"),
    ("art/broken.pictures", "avatar/npc/head/%d.png portrait crop=head ids=7\n",
     "avatar/npc/head/7.png is already drawn by content/art/broken.pictures:1"),
    ("art/broken.sheets", "sheet nothing.plist nowhere\n", "content/art/broken.sheets:1"),
    ("art/broken.sheets", "sheet ../outside.plist number\n", "content/art/broken.sheets:1"),
    ("sounds/broken.sound", "# a wave sox has not\nvoice violin 0.1 -6 A4\n", "content/sounds/broken.sound:2"),
    ("sounds/broken.sound", "voice sine 0.1 -6 A4\neffect reverb ;rm\n", "content/sounds/broken.sound:2"),
    ("sounds/broken.sound", "voice sine 0.1 -6 H9\n", "content/sounds/broken.sound:1"),
]


class Faults(unittest.TestCase):
    def test_a_broken_source_fails_the_build_with_its_name(self):
        for relative, text, expected in BROKEN:
            with self.subTest(source=relative, text=text):
                path = scratch / "content" / relative
                path.write_text(text, encoding="utf-8")
                try:
                    result = build()
                finally:
                    path.unlink()
                self.assertEqual(result.returncode, 1)
                self.assertIn(expected, result.stderr)
                self.assertNotIn("step failed", result.stderr)
        self.assertEqual(build().returncode, 0)
        self.assertFalse(list((scratch / "pack").rglob("*.part*")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
