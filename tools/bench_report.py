"""Runs the benchmarks and prints each ratio that they name beside its target.

    bench_report.py BIN_DIR [FOLDER...]

A source under bench/ names a ratio in a comment. A side is a benchmark's time, or one of its counters:

    // ratio: cached row against std::map = CachedRow / BareMap <= 3
    // ratio: textures after 100 fights = Fights:texturesAfter / Fights:texturesBefore <= 1
"""
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

BENCH = Path(__file__).resolve().parent.parent / "bench"
RATIO = re.compile(r"^// ratio: (.+) = (\S+) / (\S+) <= ([\d.]+)$", re.M)
NANOSECONDS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
RUN_OPTIONS = re.compile(r"/(iterations:\d+|min_time:[\d.]+|real_time|manual_time)")


def measure(program):
    with tempfile.NamedTemporaryFile() as out:
        # No display and no sound card: the benchmarks draw off screen and play into nothing.
        env = {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", **os.environ}
        subprocess.run([program, f"--benchmark_out={out.name}"], check=True, env=env)
        return {RUN_OPTIONS.sub("", run["name"]): run for run in json.load(out)["benchmarks"]}


def figure(runs, side):
    name, _, counter = side.partition(":")
    run = runs[name]
    return run[counter] if counter else run["real_time"] * NANOSECONDS[run["time_unit"]]


def main(bin_dir, *wanted):
    rows = []
    for folder in sorted(f for f in BENCH.iterdir() if f.is_dir() and (not wanted or f.name in wanted)):
        runs = measure(Path(bin_dir) / f"{folder.name}_bench")
        for source in sorted(folder.glob("*.cpp")):
            text = source.read_text()
            named = RATIO.findall(text)
            if len(named) != text.count("// ratio: "):
                sys.exit(f"{source}: a ratio line that does not read as '// ratio: WHAT = A / B <= TARGET'")
            for what, above, below, target in named:
                rows.append((what, figure(runs, above) / figure(runs, below), float(target)))

    print(f"\n{'ratio':<80}{'measured':>10}{'at most':>10}")
    for what, measured, target in rows:
        print(f"{what:<80}{measured:>10.2f}{target:>10.2f}{'' if measured <= target else '  MISSED'}")


if __name__ == "__main__":
    main(*sys.argv[1:])
