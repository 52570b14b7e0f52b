"""The Lua scripts: content/script/ becomes script/ under both resource directories, as they stand."""
from steps import resources


def build(pack):
    folder = pack.source / "script"
    for source in sorted(folder.rglob("*.lua")):
        resources.copy_into_both(pack, source, f"script/{source.relative_to(folder).as_posix()}")
