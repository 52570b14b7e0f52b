"""Runs the benchmarks and prints each ratio that they name beside its target.

    bench_report.py BIN_DIR [FOLDER...]

A source under bench/ names a ratio in a comment. A side is a benchmark's time, or one of its counters:

    // ratio: cached row against std::map = CachedRow / BareMap <= 3
    // ratio: textures after 100 fights = Fights:texturesAfter / Fights:texturesBefore <= 1
    // ratio: a lookup's own work = Lookup/10000:cpu_time / Lookup/100:cpu_time <= 1.5

A side without a counter is the benchmark's wall time; "cpu_time" takes the time that its thread ran instead.

A ratio that the formatter wrapped, whose first line does not read whole, goes on in the comment lines that follow.
The table ends with the machine's load average, which timing ratios depend on.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

BENCH = Path(__file__).resolve().parent.parent / "bench"
RATIO = re.compile(r"// ratio: (.+) = (\S+) / (\S+) <= ([\d.]+)")
NANOSECONDS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
RUN_OPTIONS = re.compile(r"/(iterations:\d+|min_time:[\d.]+|real_time|manual_time)")


def measure(program):
    with tempfile.NamedTemporaryFile() as out:
        # No display and no sound card: the benchmarks draw off screen and play into nothing.
        env = {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", **os.environ}
        subprocess.run([program, f"--benchmark_out={out.name}"], check=True, env=env)
        return {RUN_OPTIONS.sub("", run["name"]): run for run in json.load(out)["benchmarks"]}


def ratio_lines(text):
    """The ratio comments of a source, each joined into one line where it was wrapped."""
    lines, joined = text.splitlines(), []
    for number, line in enumerate(lines):
        if not line.startswith("// ratio: "):
            continue
        for more in lines[number + 1:]:
            rest = more.removeprefix("//").strip()
            if RATIO.fullmatch(line) or not more.startswith("//") or not rest or more.startswith("// ratio: "):
                break
            line += " " + rest
        joined.append(line)
    return joined


def figure(runs, side):
    name, _, counter = side.partition(":")
    run = runs[name]
    if counter and counter != "cpu_time":
        return run[counter]
    return run[counter or "real_time"] * NANOSECONDS[run["time_unit"]]


def main(bin_dir, *wanted):
    rows = []
    for folder in sorted(f for f in BENCH.iterdir() if f.is_dir() and (not wanted or f.name in wanted)):
        runs = measure(Path(bin_dir) / f"{folder.name}_bench")
        for source in sorted(folder.glob("*.cpp")):
            for line in ratio_lines(source.read_text()):
                named = RATIO.fullmatch(line)
                if not named:
                    sys.exit(f"{source}: a ratio line that does not read as '// ratio: WHAT = A / B <= TARGET'")
                what, above, below, target = named.groups()
                rows.append((what, figure(runs, above) / figure(runs, below), float(target)))

    print(f"\n{'ratio':<80}{'measured':>10}{'at most':>10}")
    for what, measured, target in rows:
        print(f"{what:<80}{measured:>10.2f}{target:>10.2f}{'' if measured <= target else '  MISSED'}")
    print("load average: {:.2f} {:.2f} {:.2f}".format(*os.getloadavg()))


if __name__ == "__main__":
    main(*sys.argv[1:])
