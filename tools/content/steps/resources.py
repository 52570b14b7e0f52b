"""What the text-file steps share: the two resource directories that the client picks from by screen height.

Configuration, scripts and the text catalogue are the same for both, so each is written into both.
"""
import shutil
from pathlib import Path

ORDER = 0  # a helper module, with nothing to build of its own
DIRECTORIES = ("resources-iphone", "resources-iphonehd")


def build(pack):
    pass


def copy_into_both(pack, source: Path, relative: str):
    """Copies `source` to `relative` under each resource directory, when out of date."""
    for directory in DIRECTORIES:
        target = pack.output(f"{directory}/{relative}")
        if pack.outdated(target, [source]):
            temporary = target.with_name(target.name + ".part")
            shutil.copyfile(source, temporary)
            temporary.replace(target)
