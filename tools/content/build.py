#!/usr/bin/env python3
"""Builds the sample pack: turns the text sources of content/ into the files that the client loads.

    build.py SOURCE_DIR PACK_DIR

Each module in steps/ is one kind of file (tables, pictures, texts, sounds ...). It defines `build(pack)` and is run
in the order of its `ORDER` (default 50). A step writes only what is out of date, and reports a fault in a source with
`pack.fail(path, line, message)`, which names the source line and makes the whole build fail at the end.
"""
import importlib.util
import os
import sys
import traceback
from pathlib import Path

STEPS = Path(__file__).resolve().parent / "steps"


class Pack:
    def __init__(self, source: Path, out: Path):
        self.source = source
        self.out = out
        self.faults = []

    def fail(self, path, line, message):
        where = f"{path}:{line}" if line else f"{path}"
        self.faults.append(f"{where}: {message}")

    def output(self, relative) -> Path:
        """The path of a built file, with its folder made."""
        path = self.out / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        return path

    @staticmethod
    def outdated(target: Path, inputs) -> bool:
        """Whether `target` is missing or older than any of `inputs` (files or folders, walked whole)."""
        if not target.exists():
            return True
        built = target.stat().st_mtime
        for item in inputs:
            item = Path(item)
            paths = item.rglob("*") if item.is_dir() else [item]
            if any(p.stat().st_mtime > built for p in paths if p.exists()):
                return True
        return False

    @staticmethod
    def write_atomically(target: Path, data: bytes):
        """Never leaves a half-written file under the real name."""
        target.parent.mkdir(parents=True, exist_ok=True)
        temporary = target.with_name(target.name + ".part")
        temporary.write_bytes(data)
        os.replace(temporary, target)


def load_steps():
    steps = []
    for path in sorted(STEPS.glob("*.py")):
        spec = importlib.util.spec_from_file_location(f"steps.{path.stem}", path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        steps.append((getattr(module, "ORDER", 50), path.stem, module))
    return sorted(steps, key=lambda step: step[:2])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    pack = Pack(Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve())
    pack.out.mkdir(parents=True, exist_ok=True)
    for _, name, module in load_steps():
        try:
            module.build(pack)
        except Exception:
            pack.fail(f"tools/content/steps/{name}.py", 0, "step failed\n" + traceback.format_exc())
    for fault in pack.faults:
        print(fault, file=sys.stderr)
    sys.exit(1 if pack.faults else 0)


if __name__ == "__main__":
    main()
