"""The text catalogue: content/locales/<locale>/<name>.po becomes locales/<locale>/<name>.mo, compiled by msgfmt."""
import re
import subprocess
import tempfile
from pathlib import Path

from steps import resources


def build(pack):
    for source in sorted((pack.source / "locales").glob("*/*.po")):
        locale, name = source.parent.name, source.stem
        targets = [pack.output(f"{d}/locales/{locale}/{name}.mo") for d in resources.DIRECTORIES]
        if not any(pack.outdated(target, [source]) for target in targets):
            continue
        with tempfile.TemporaryDirectory() as scratch:
            compiled = Path(scratch) / f"{name}.mo"
            run = subprocess.run(["msgfmt", "--check", "-o", str(compiled), str(source)],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                for line in run.stderr.splitlines():
                    found = re.match(r"^(.*?):(\d+): (.*)$", line)
                    if found:
                        pack.fail(source.relative_to(pack.source.parent), int(found[2]), found[3])
                if not any(re.match(r"^.*?:\d+: ", line) for line in run.stderr.splitlines()):
                    pack.fail(source.relative_to(pack.source.parent), 0, run.stderr.strip())
                continue
            data = compiled.read_bytes()
        for target in targets:
            pack.write_atomically(target, data)
