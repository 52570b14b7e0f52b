"""The static tables: content/tables/<table>/<feature>.tsv -> the keyed database "yav_<version>.data".

Each feature keeps its rows of a table in a file of its own, so that features built side by side never edit one file.
The schema comes from the C++ records (`table_tool schema`), so every file of a table must name exactly the columns of
its record, in order. A file is tab-separated: it begins with a note (lines starting with "#"), the first other line
names the columns, every further line is a row. An empty cell is 0, an empty text or a null JSON value. The first
column names the row: two rows with one value there, in one file or in two, fail the build at the second, naming the
first. The rows of all files go into the table in the order of that column, whichever file holds them. Every table of
the schema is created, also those without rows, so that the client finds all of them.
"""
import json
import os
import shlex
import subprocess
from pathlib import Path

ORDER = 20
SQL_TYPES = {"integer": "INTEGER", "real": "REAL", "text": "TEXT", "json": "TEXT"}


def read_schema(tool):
    tables, current = {}, None
    for line in subprocess.run([*tool, "schema"], check=True, capture_output=True, text=True).stdout.splitlines():
        fields = line.split("\t")
        if fields[0] == "table":
            current = {"name": fields[1], "key": fields[2], "columns": []}
            tables[fields[1]] = current
        else:
            current["columns"].append({"name": fields[1], "kind": fields[3], "width": int(fields[4])})
    return tables


def quote(text):
    return "'" + text.replace("'", "''") + "'"


def cell(pack, where, column, text):
    """The SQL value of one cell, or None after a fault."""
    kind, width = column["kind"], column["width"]
    if kind == "integer":
        if text == "":
            return "0"
        try:
            value = int(text)
        except ValueError:
            return pack.fail(*where, f"{column['name']}: {text!r} is not an integer")
        low, high = (-(1 << 31), (1 << 32) - 1) if width >= 4 else (-(1 << (8 * width - 1)), (1 << (8 * width)) - 1)
        if not low <= value <= high:
            return pack.fail(*where, f"{column['name']}: {value} does not fit in {width} bytes")
        return str(value)
    if kind == "real":
        try:
            return repr(float(text or "0"))
        except ValueError:
            return pack.fail(*where, f"{column['name']}: {text!r} is not a number")
    if kind == "json" and text:
        try:
            json.loads(text)
        except ValueError as fault:
            return pack.fail(*where, f"{column['name']}: not JSON: {fault}")
    return quote(text)


def sort_key(column, text):
    """The order of rows by their first column: as numbers for an integer column, else as texts."""
    return (0, int(text or "0"), "") if column["kind"] == "integer" else (1, 0, text)


def read_rows(pack, table, sources, seen):
    """The rows of one feature's file as (first cell, values), after checking its note, columns and cells. `seen`
    maps each first cell met so far to the file and line that gave it."""
    columns = table["columns"]
    header, noted, rows = None, False, []
    relative = sources.relative_to(pack.source.parent)
    for number, line in enumerate(sources.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip():
            continue
        if line.startswith("#"):
            noted = noted or header is None
            continue
        cells = line.split("\t")
        where = (relative, number)
        if header is None:
            if not noted:
                pack.fail(*where, "the file must begin with a note (\"# ...\") that says what its rows are")
            header = cells
            expected = [c["name"] for c in columns]
            if header != expected:
                pack.fail(*where, f"the columns must be: {' '.join(expected)}")
                return []
            continue
        if len(cells) != len(columns):
            pack.fail(*where, f"{len(cells)} cells, the table has {len(columns)} columns")
            continue
        values = [cell(pack, where, column, text) for column, text in zip(columns, cells)]
        if None in values:
            continue
        first = values[0]
        if first in seen:
            pack.fail(*where, f"{columns[0]['name']} {cells[0]} repeats {seen[first][0]}:{seen[first][1]}")
            continue
        seen[first] = where
        rows.append((sort_key(columns[0], first), values))
    if header is None:
        pack.fail(relative, 0, "no line names the columns")
    return rows


def table_sql(pack, table, folder):
    columns = table["columns"]
    sql = [f"CREATE TABLE {table['name']} (" +
           ", ".join(f"{c['name']} {SQL_TYPES[c['kind']]}" for c in columns) + ");"]
    if folder is None:
        return sql
    rows, seen = [], {}
    for source in sorted(folder.glob("*.tsv")):
        rows += read_rows(pack, table, source, seen)
    rows.sort(key=lambda row: row[0])
    sql += [f"INSERT INTO {table['name']} VALUES ({', '.join(values)});" for _, values in rows]
    return sql


def build(pack):
    # The tool's command: its path, after the emulator that runs it where it was built for another machine.
    tool = shlex.split(os.environ.get("YAV_TABLE_TOOL", ""))
    if not tool:
        return pack.fail("tools/content/steps/tables.py", 0, "YAV_TABLE_TOOL names no table tool")
    name, key = subprocess.run([*tool, "file"], check=True, capture_output=True, text=True).stdout.split()
    sources = pack.source / "tables"
    target = pack.out / name
    if not pack.outdated(target, [sources, tool[-1], Path(__file__)]):
        return
    schema = read_schema(tool)
    faults = len(pack.faults)
    for source in sorted(sources.iterdir()):
        relative = source.relative_to(pack.source.parent)
        if not source.is_dir():
            pack.fail(relative, 0, f"rows go in {relative.parent}/{source.stem}/<feature>.tsv, one file per feature")
        elif source.name not in schema:
            pack.fail(relative, 0, f"no record declares the table {source.name}")
        else:
            for stray in sorted(set(source.iterdir()) - set(source.glob("*.tsv"))):
                pack.fail(stray.relative_to(pack.source.parent), 0, "not a table file (<feature>.tsv)")
    sql = ["BEGIN;"]
    for table in schema.values():
        folder = sources / table["name"]
        sql += table_sql(pack, table, folder if folder.is_dir() else None)
    sql.append("COMMIT;")
    if len(pack.faults) > faults:
        return
    part = target.with_name(target.name + ".part")
    made = subprocess.run([*tool, "build", str(part), key], input="\n".join(sql), text=True, capture_output=True)
    if made.returncode != 0:
        part.unlink(missing_ok=True)
        return pack.fail("content/tables", 0, made.stderr.strip())
    os.replace(part, target)
