"""The text catalogue: content/locales/<locale>/<name>.po becomes locales/<locale>/<name>.mo, compiled by msgfmt.

A feature may keep its texts in content/locales/<locale>/<name>/<feature>.po, without a header: those files are
added after <name>.po, in order of their names, and a text given twice is an error in the file that gives it again.
"""
import re
import subprocess
import tempfile
from pathlib import Path

from steps import resources


def build(pack):
    for source in sorted((pack.source / "locales").glob("*/*.po")):
        locale, name = source.parent.name, source.stem
        parts = [source] + sorted((source.parent / name).glob("*.po"))
        targets = [pack.output(f"{d}/locales/{locale}/{name}.mo") for d in resources.DIRECTORIES]
        if not any(pack.outdated(target, parts) for target in targets):
            continue
        with tempfile.TemporaryDirectory() as scratch:
            joined, starts = _join(parts)
            whole = Path(scratch) / f"{name}.po"
            whole.write_text(joined, encoding="utf-8")
            compiled = Path(scratch) / f"{name}.mo"
            run = subprocess.run(["msgfmt", "--check", "-o", str(compiled), str(whole)],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                located = False
                for line in run.stderr.splitlines():
                    found = re.match(r"^(.*?):(\d+): (.*)$", line)
                    if found:
                        located = True
                        part, number = _locate(starts, int(found[2]))
                        pack.fail(part.relative_to(pack.source.parent), number, found[3])
                if not located:
                    pack.fail(source.relative_to(pack.source.parent), 0, run.stderr.strip())
                continue
            data = compiled.read_bytes()
        for target in targets:
            pack.write_atomically(target, data)


def _join(parts):
    """The parts as one text, and the line at which each begins (counted from 1)."""
    text, starts, line = "", [], 1
    for part in parts:
        body = part.read_text(encoding="utf-8")
        if not body.endswith("\n"):
            body += "\n"
        body += "\n"
        starts.append((line, part))
        text += body
        line += body.count("\n")
    return text, starts


def _locate(starts, number):
    """The part and its own line number for a line of the joined text."""
    where = starts[0]
    for start in starts:
        if start[0] <= number:
            where = start
    return where[1], number - where[0] + 1
