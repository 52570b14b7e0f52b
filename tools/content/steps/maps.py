"""The tile maps: content/tmx/*.tmx become tmx/ under both resource directories; their tileset pictures are drawn
by the art step from content/art/tmx/.

A map that is not well-formed XML fails the build at its line, as does one without the layers and the object group
that every map of the game has.
"""
import xml.etree.ElementTree as ElementTree

from steps import resources

ORDER = 25


def build(pack):
    folder = pack.source / "tmx"
    if not folder.is_dir():
        return
    for source in sorted(folder.glob("*.tmx")):
        relative = source.relative_to(pack.source.parent)
        try:
            root = ElementTree.parse(source).getroot()
        except ElementTree.ParseError as error:
            pack.fail(relative, error.position[0], str(error))
            continue
        layers = {layer.get("name") for layer in root.iter("layer")}
        groups = {group.get("name") for group in root.iter("objectgroup")}
        missing = [name for name in ("Meta", "Foreground") if name not in layers]
        missing += [name for name in ("Objects",) if name not in groups]
        if missing:
            pack.fail(relative, 0, "the map lacks " + ", ".join(missing))
            continue
        resources.copy_into_both(pack, source, f"tmx/{source.name}")
