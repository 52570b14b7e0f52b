"""The layouts: content/layouts/**/*.ccbi go, checked as XML, under both resource directories as they lie.

A layout that is not well-formed XML fails the build at its line. Its meaning is the reader's to check, which names
the file and line of any fault when the game builds it.
"""
import xml.etree.ElementTree as ElementTree

from steps import resources


def build(pack):
    folder = pack.source / "layouts"
    if not folder.is_dir():
        return
    for source in sorted(folder.rglob("*")):
        if source.is_dir():
            continue
        relative = source.relative_to(pack.source.parent)
        if source.suffix != ".ccbi":
            pack.fail(relative, 0, "not a layout (.ccbi)")
            continue
        try:
            ElementTree.parse(source)
        except ElementTree.ParseError as error:
            pack.fail(relative, error.position[0], str(error))
            continue
        resources.copy_into_both(pack, source, str(source.relative_to(folder)))
