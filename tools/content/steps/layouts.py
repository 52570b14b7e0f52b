"""The layouts: content/layouts/**/*.ccbi become ccbi/, the folder that the client searches after its resource directory.

A layout that is not well-formed XML fails the build at its line.
"""
import shutil
import xml.etree.ElementTree as ElementTree


def build(pack):
    folder = pack.source / "layouts"
    if not folder.is_dir():
        return
    for source in sorted(folder.rglob("*.ccbi")):
        relative = source.relative_to(folder)
        try:
            ElementTree.parse(source)
        except ElementTree.ParseError as error:
            pack.fail(source.relative_to(pack.source.parent), error.position[0], str(error))
            continue
        target = pack.output(f"ccbi/{relative.as_posix()}")
        if pack.outdated(target, [source]):
            temporary = target.with_name(target.name + ".part")
            shutil.copyfile(source, temporary)
            temporary.replace(target)
