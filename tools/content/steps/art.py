"""The pictures: SVG drawings and described pictures become PNG (or JPEG) at both tiers.

- content/art/**/*.svg is drawn as it stands: `bg/dialog.svg` becomes `bg/dialog.png`, `scene/main.jpg.svg` becomes
  `scene/main.jpg`.
- content/art/*.pictures lists pictures drawn by the generators of tools/content/art (the theme and the families).

Each picture has one source: a name that a drawing and a description, or two descriptions, both make fails the build.

The low tier ("resources-iphone") is drawn at the design size, the high tier at twice it. A picture is drawn again only
when its source, its description file or the generators changed. A drawing that does not parse fails at its line; one
that rsvg-convert refuses fails with the file's name and rsvg-convert's message.
"""
import io
import os
import xml.etree.ElementTree as ElementTree
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image

from art import describe, families, fighters, svg, theme
from steps import resources

ORDER = 20
TIERS = dict(zip(resources.DIRECTORIES, (1, 2)))
GENERATORS = {**theme.GENERATORS, **families.GENERATORS, **fighters.GENERATORS}
STEP = Path(__file__).resolve()
# What a described picture is drawn by: a change in any of them draws the described pictures again.
GENERATOR_SOURCES = [STEP.parent.parent / "art" / f"{name}.py" for name in ("palette", "svg", "theme", "families", "fighters")]
GENERATOR_SOURCES.append(STEP)
MANIFEST = ".pictures-drawn"  # what the last build drew, so that pictures no longer described are removed


def output_name(relative: Path) -> str:
    name = relative.as_posix()[: -len(".svg")]
    return name if name.endswith((".png", ".jpg")) else name + ".png"


def draw(source, target: Path, scale: int):
    """Renders `source` (an SVG file or document text) to `target`, as JPEG when its name says so.

    The picture is written under a temporary name first, so a failed or cut-off render never stands as `target`.
    """
    temporary = target.with_name(target.name + ".part.png")
    svg.render(source, temporary, scale)
    if target.suffix == ".jpg":
        buffer = io.BytesIO()
        with Image.open(temporary) as picture:
            picture.convert("RGB").save(buffer, "JPEG", quality=88)
        temporary.unlink()
        temporary.with_suffix("").write_bytes(buffer.getvalue())
        temporary = temporary.with_suffix("")
    os.replace(temporary, target)


def claim(pack, claimed, name, relative, line):
    """Whether `name` is drawn from this source alone: a picture that two sources make would be whichever was drawn
    last, so the second source fails the build, naming the first."""
    where = f"{relative}:{line}" if line else f"{relative}"
    if name in claimed:
        pack.fail(relative, line, f"{name} is already drawn by {claimed[name]}")
        return False
    claimed[name] = where
    return True


def jobs_of_drawings(pack, folder, claimed):
    for source in sorted(folder.rglob("*.svg")):
        relative = source.relative_to(pack.source.parent)
        try:
            ElementTree.parse(source)
        except ElementTree.ParseError as error:
            pack.fail(relative, error.position[0], f"not well-formed: {error}")
            continue
        name = output_name(source.relative_to(folder))
        if not claim(pack, claimed, name, relative, 0):
            continue
        for directory, scale in TIERS.items():
            target = pack.output(f"{directory}/{name}")
            stale = pack.outdated(target, [source, STEP])
            yield target, (relative, 0, source, target, scale) if stale else None


def jobs_of_descriptions(pack, folder, claimed):
    for description in sorted(folder.glob("*.pictures")):
        relative = description.relative_to(pack.source.parent)
        try:
            listed = describe.pictures(description, GENERATORS)
        except describe.LineError as error:
            pack.fail(relative, error.line, str(error))
            continue
        for picture in listed:
            if not claim(pack, claimed, picture.output, relative, picture.line):
                continue
            targets = [(pack.output(f"{d}/{picture.output}"), scale) for d, scale in TIERS.items()]
            stale = [(t, s) for t, s in targets if pack.outdated(t, [description, *GENERATOR_SOURCES])]
            yield from ((target, None) for target, _ in targets if not any(target == t for t, _ in stale))
            if not stale:
                continue
            generator = GENERATORS[picture.generator]
            try:
                if picture.ident is None:
                    document = generator(**picture.options).text()
                else:
                    document = generator(picture.ident, **picture.options).text()
            except (TypeError, ValueError, KeyError) as error:
                pack.fail(relative, picture.line, f"{picture.output}: {error}")
                continue
            for target, scale in stale:
                yield target, (relative, picture.line, document, target, scale)


def remove_undescribed(pack, drawn):
    """Removes the pictures that an earlier build drew and no source describes now, so that no sheet packs them.

    A build that failed in a description keeps the earlier list whole: its pictures were not listed this time.
    """
    manifest = pack.out / MANIFEST
    before = set(manifest.read_text(encoding="utf-8").split("\n")) - {""} if manifest.exists() else set()
    if pack.faults:
        drawn = drawn | before
    else:
        for stale in before - drawn:
            (pack.out / stale).unlink(missing_ok=True)
    if drawn != before:
        pack.write_atomically(manifest, "\n".join(sorted(drawn)).encode("utf-8"))


def build(pack):
    folder = pack.source / "art"
    if not folder.is_dir():
        return
    claimed = {}  # picture name: the source that draws it
    produced = [*jobs_of_drawings(pack, folder, claimed), *jobs_of_descriptions(pack, folder, claimed)]
    jobs = [job for _, job in produced if job]
    remove_undescribed(pack, {target.relative_to(pack.out).as_posix() for target, _ in produced})

    def run(job):
        relative, line, source, target, scale = job
        try:
            draw(source, target, scale)
        except svg.RenderError as error:
            return relative, line, str(error)
        return None

    with ThreadPoolExecutor(max_workers=2) as pool:
        for fault in pool.map(run, jobs):
            if fault:
                pack.fail(*fault)
