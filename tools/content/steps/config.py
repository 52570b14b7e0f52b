"""The configuration: content/config/ becomes config/ under both resource directories.

A file that one feature owns stands as content/config/<name>.json (or .plist) and is copied as it is. A file that
several features add to is a folder, content/config/<name>/<feature>.json, one file per feature, and is written as
config/<name>.json: the members of the features' objects together, or the elements of their lists one after the other
in the order of the files' names. Every file of a folder holds the same kind of value. A member given twice, in one
file or in two, and an element listed twice fail the build at the second, naming the first. A JSON file that does not
parse, or a property list that is not well-formed, fails the build at its line.
"""
import json
import xml.etree.ElementTree as ElementTree

from steps import resources


class Repeated(ValueError):
    def __init__(self, name):
        super().__init__(name)
        self.name = name


def _members(pairs):
    """An object hook that refuses a member name given twice in one object."""
    seen = {}
    for name, value in pairs:
        if name in seen:
            raise Repeated(name)
        seen[name] = value
    return seen


FAULT = object()


def _parse(pack, source):
    """The value of one JSON file, or FAULT after a fault."""
    relative = source.relative_to(pack.source.parent)
    try:
        return json.loads(source.read_text(encoding="utf-8"), object_pairs_hook=_members)
    except json.JSONDecodeError as error:
        pack.fail(relative, error.lineno, error.msg)
    except Repeated as error:
        pack.fail(relative, 0, f"the member {error.name!r} is given twice")
    return FAULT


def _gather(pack, folder):
    """The value of a gathered file, or None when the folder has no part."""
    whole, given, kind, first = None, {}, None, None
    for source in sorted(folder.iterdir()):
        relative = source.relative_to(pack.source.parent)
        if source.suffix != ".json":
            pack.fail(relative, 0, "not a feature's part of the file (<feature>.json)")
            continue
        value = _parse(pack, source)
        if value is FAULT:
            continue
        if not isinstance(value, (dict, list)):
            pack.fail(relative, 0, "a feature's part holds an object or a list")
            continue
        if kind is None:
            kind, whole, first = type(value), type(value)(), relative
        elif not isinstance(value, kind):
            pack.fail(relative, 0, f"holds {'a list' if kind is dict else 'an object'}, where {first} holds "
                                   f"{'an object' if kind is dict else 'a list'}")
            continue
        for item in value:
            # A list's element is known by its JSON text, so that 1 and "1" stay two elements.
            name = item if kind is dict else json.dumps(item, sort_keys=True, ensure_ascii=False)
            if name in given:
                what = f"the member {item!r}" if kind is dict else f"the element {name}"
                pack.fail(relative, 0, f"{what} is given again: {given[name]} gives it")
                continue
            given[name] = relative
            if kind is dict:
                whole[item] = value[item]
            else:
                whole.append(item)
    return whole


def build(pack):
    folder = pack.source / "config"
    for source in sorted(folder.iterdir()):
        relative = source.relative_to(pack.source.parent)
        if source.is_dir():
            if (folder / f"{source.name}.json").exists():
                pack.fail(relative, 0, f"both this folder and {relative}.json would be config/{source.name}.json")
                continue
            parts = sorted(source.iterdir())
            targets = [pack.output(f"{d}/config/{source.name}.json") for d in resources.DIRECTORIES]
            if not any(pack.outdated(target, [source, *parts, __file__]) for target in targets):
                continue
            faults = len(pack.faults)
            value = _gather(pack, source)
            if value is None and len(pack.faults) == faults:
                pack.fail(relative, 0, "no feature's part (<feature>.json)")
            if len(pack.faults) > faults:
                continue
            data = (json.dumps(value, ensure_ascii=False, indent=4) + "\n").encode("utf-8")
            for target in targets:
                pack.write_atomically(target, data)
            continue
        if source.suffix == ".json":
            if _parse(pack, source) is FAULT:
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
