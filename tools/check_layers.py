"""Fails on an include that points from a lower layer to a higher one."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# From the bottom up. A layer may include itself and those before it.
LAYERS = [
    ["libs/engine"],
    ["Classes/services"],
    ["Classes/net/protocol"],
    ["Classes/data/tables"],
    ["Classes/net"],
    ["Classes/data/model"],
    ["libs/platform"],
    ["Classes/views/components", "Classes/views/common"],
    ["Classes/views"],
    ["Classes/app"],
    ["host"],
]

# Folders that may include only these, whatever their rank.
CONFINED = {
    "Classes/net/protocol": ["Classes/net/protocol"],
    "devserver": ["devserver", "libs/engine", "Classes/services", "Classes/net/protocol", "Classes/data/tables"],
}


def inside(path, folder):
    return path.startswith(folder + "/")


def rank(path):
    matches = [(len(folder), n) for n, layer in enumerate(LAYERS) for folder in layer if inside(path, folder)]
    return max(matches)[1] if matches else len(LAYERS)


def allowed(source, header):
    for folder, reachable in CONFINED.items():
        if inside(source, folder):
            return any(inside(header, other) for other in reachable)
    return rank(header) <= rank(source)


def faults(source):
    for number, line in enumerate((ROOT / source).read_text().splitlines(), 1):
        if not (include := re.match(r'#include "(.+)"', line)):
            continue
        candidates = (root + include[1] for root in ("", "Classes/", "libs/"))
        header = next((path for path in candidates if (ROOT / path).exists()), None)
        if header is None or ".." in header:
            yield f"{source}:{number}: {include[1]} is not a path from the root, Classes/ or libs/"
        elif not allowed(source, header):
            yield f"{source}:{number}: this layer may not include {header}"


if __name__ == "__main__":
    sources = [str(path.relative_to(ROOT)) for top in ("libs", "Classes", "host", "devserver")
               for path in sorted((ROOT / top).rglob("*")) if path.suffix in (".h", ".cpp")]
    sys.exit("\n".join(fault for source in sources for fault in faults(source)) or None)
