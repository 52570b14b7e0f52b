"""The configuration: content/config/*.json and the property lists become config/ under both resource directories.

A JSON file that does not parse, or a property list that is not well-formed, fails the build at its line.
"""
import json
import xml.etree.ElementTree as ElementTree

from steps import resources


def build(pack):
    folder = pack.source / "config"
    for source in sorted(folder.iterdir()):
        relative = source.relative_to(pack.source.parent)
        if source.suffix == ".json":
            try:
                json.loads(source.read_text(encoding="utf-8"))
            except json.JSONDecodeError as error:
                pack.fail(relative, error.lineno, error.msg)
                continue
        elif source.suffix == ".plist":
            try:
                ElementTree.parse(source)
            except ElementTree.ParseError as error:
                pack.fail(relative, error.position[0], str(error))
                continue
        else:
            pack.fail(relative, 0, "not a configuration file (.json or .plist)")
            continue
        resources.copy_into_both(pack, source, f"config/{source.name}")
