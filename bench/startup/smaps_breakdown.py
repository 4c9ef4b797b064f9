#!/usr/bin/env python3
"""Where the resident memory of started GUI programs lies: resident kB per mapping (a library,
a font file, the heap, anonymous memory), read from /proc/<pid>/smaps once the window is on
screen, as the median of several starts, and each program's difference from the first.

    bench/startup/smaps_breakdown.py build-rel/floor_window build-rel/zorvant
    bench/startup/smaps_breakdown.py --settings 'Guncelle=FALSE' A B

Runs in the same throw-away X session as measure.py (Xvfb, openbox and a tray host, private
HOME, tr_TR.UTF-8). --settings is written as the program's settings file before every start.
"""

import argparse
import collections
import re
import statistics
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "x11"))

from xharness import XSession  # noqa: E402

HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+(?:\s+(?P<path>.*))?$")


def mapping_name(path):
    if not path:
        return "[anonymous]"
    if path.startswith("["):
        return path
    return Path(path.replace(" (deleted)", "")).name


def resident_by_mapping(pid):
    totals = collections.Counter()
    name = None
    with open(f"/proc/{pid}/smaps", encoding="utf-8", errors="replace") as smaps:
        for line in smaps:
            header = HEADER.match(line)
            if header:
                name = mapping_name((header["path"] or "").strip())
            elif line.startswith("Rss:"):
                totals[name] += int(line.split()[1])
    return totals


def write_settings(x, text):
    path = x.config_home / "Velmora" / "Zorvant" / "s2.1.ini"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text.replace("\\n", "\n") + "\n")


def measure_once(x, executable, settings, settle_s):
    if settings is not None:
        write_settings(x, settings)
    program = x.start(executable, name=f"smaps-{executable.name}")
    try:
        program.window()
        time.sleep(settle_s)
        return resident_by_mapping(program.pid)
    finally:
        program.stop()


def label(path):
    return f"{path.parent.parent.name}/{path.name}"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("executables", nargs="+", type=Path)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--settle-ms", type=int, default=500)
    parser.add_argument("--settings", help="the settings file's text, lines split by \\n")
    parser.add_argument("--rows", type=int, default=30, help="mappings shown")
    parser.add_argument("--locale", default="tr_TR.UTF-8")
    args = parser.parse_args()
    executables = [path.resolve() for path in args.executables]

    samples = {path: [] for path in executables}
    with XSession(window_manager=True, tray=True, locale=args.locale, name="smaps-bench") as x:
        for _ in range(args.runs):
            for path in executables:
                samples[path].append(measure_once(x, path, args.settings, args.settle_ms / 1000))

    def median(path, name):
        return statistics.median(sample.get(name, 0) for sample in samples[path])

    names = set().union(*(sample.keys() for runs in samples.values() for sample in runs))
    floor = executables[0]
    for path in executables[1:]:
        rows = sorted(((median(path, name) - median(floor, name), name) for name in names),
                      reverse=True)
        total = statistics.median(sum(sample.values()) for sample in samples[path])
        floor_total = statistics.median(sum(sample.values()) for sample in samples[floor])
        print(f"{label(path)} minus {label(floor)}: {total - floor_total:+,.0f} kB "
              f"({total:,.0f} vs {floor_total:,.0f} kB resident; median of {args.runs})")
        print(f"{'mapping':<40} {'extra kB':>9} {path.name[:12]:>12} {floor.name[:12]:>12}")
        shown = [row for row in rows if row[0] != 0]
        for extra, name in shown[:args.rows] + [r for r in shown[args.rows:] if r[0] < -100]:
            print(f"{name[:40]:<40} {extra:>+9,.0f} {median(path, name):>12,.0f} "
                  f"{median(floor, name):>12,.0f}")
        print()


if __name__ == "__main__":
    main()
