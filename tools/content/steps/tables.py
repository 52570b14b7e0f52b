"""The static tables: content/tables/<table>.tsv -> the keyed database "yav_<version>.data".

The schema comes from the C++ records (`table_tool schema`), so a source file must name exactly the columns of its
record, in order. A source file is tab-separated: lines starting with "#" are notes, the first other line names the
columns, every further line is a row. An empty cell is 0, an empty text or a null JSON value. Every table of the schema
is created, also those without a source file, so that the client finds all of them.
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


def table_sql(pack, table, source):
    columns = table["columns"]
    sql = [f"CREATE TABLE {table['name']} (" +
           ", ".join(f"{c['name']} {SQL_TYPES[c['kind']]}" for c in columns) + ");"]
    if source is None:
        return sql
    header = None
    keys = {}
    for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        where = (source, number)
        if header is None:
            header = cells
            expected = [c["name"] for c in columns]
            if header != expected:
                pack.fail(*where, f"the columns must be: {' '.join(expected)}")
                return sql
            continue
        if len(cells) != len(columns):
            pack.fail(*where, f"{len(cells)} cells, the table has {len(columns)} columns")
            continue
        values = [cell(pack, where, column, text) for column, text in zip(columns, cells)]
        if None in values:
            continue
        key = cells[[c["name"] for c in columns].index(table["key"])]
        if key in keys and table["key"] == columns[0]["name"]:
            pack.fail(*where, f"{table['key']} {key} repeats line {keys[key]}")
            continue
        keys.setdefault(key, number)
        sql.append(f"INSERT INTO {table['name']} VALUES ({', '.join(values)});")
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
    for source in sorted(sources.glob("*.tsv")):
        if source.stem not in schema:
            pack.fail(source, 0, f"no record declares the table {source.stem}")
    faults = len(pack.faults)
    sql = ["BEGIN;"]
    for table in schema.values():
        source = sources / f"{table['name']}.tsv"
        sql += table_sql(pack, table, source if source.exists() else None)
    sql.append("COMMIT;")
    if len(pack.faults) > faults:
        return
    part = target.with_name(target.name + ".part")
    made = subprocess.run([*tool, "build", str(part), key], input="\n".join(sql), text=True, capture_output=True)
    if made.returncode != 0:
        part.unlink(missing_ok=True)
        return pack.fail("content/tables", 0, made.stderr.strip())
    os.replace(part, target)
