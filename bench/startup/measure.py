#!/usr/bin/env python3
"""Start-up cost of GUI programs: time from exec to the first painted frame of the window, and
resident memory (VmRSS) shortly after, as the median of several runs. Also shown: the median
time to the window's map, and the processor time the program had used by its first paint, which
stays steady when the machine is busy and the wall-clock times are not.

    bench/startup/measure.py build/floor_window build/zorvant
    bench/startup/measure.py --runs 25 --no-window-manager build/zorvant
    bench/startup/measure.py --compositing-manager build/floor_window build/zorvant

Every run happens in one throw-away X session (Xvfb, openbox and a tray host, private HOME,
tr_TR.UTF-8: tests/x11/xharness.py). Each run is timed from outside the program by
first_paint_probe (X DAMAGE; see its source), looked for beside the first executable unless
--probe says where. The programs are run in turn (A, B, A, B, ...) so that a slow spell of the
machine falls on all of them alike; the first round is a warm-up and is not counted.
"""

import argparse
import os
import re
import statistics
import sys
from pathlib import Path
from typing import NamedTuple, Optional

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "x11"))

from xharness import XSession  # noqa: E402

RESULT = re.compile(r"first_paint_ms=(?P<paint>[\d.]+) map_ms=(?P<map>[\d.]+|none) "
                    r"cpu_ms=(?P<cpu>[\d.]+) rss_kb=(?P<rss>-?\d+)")


class Sample(NamedTuple):
    paint_ms: float  # exec to the first damage report on the window
    map_ms: Optional[float]  # exec to the window's map, if seen
    cpu_ms: float  # processor time used by then
    rss_mib: float  # VmRSS a little after


def write_settings(x, text):
    """The program's settings file, written anew before each run (the program rewrites it)."""
    path = x.config_home / "Velmora" / "Zorvant" / "s2.1.ini"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text.replace("\\n", "\n") + "\n")


def measure_once(x, probe, executable, settle_ms, settings=None):
    if settings is not None:
        write_settings(x, settings)
    run = x.start(probe, ["--settle-ms", str(settle_ms), "--", str(executable)],
                  name=f"probe-{executable.name}")
    code = run.wait_exit(timeout=60)
    match = RESULT.search(run.log())
    if code != 0 or not match:
        raise SystemExit(f"measuring {executable} failed: {run.describe()}")
    mapped = None if match["map"] == "none" else float(match["map"])
    return Sample(float(match["paint"]), mapped, float(match["cpu"]), int(match["rss"]) / 1024)


def summarise(name, samples):
    paints = [sample.paint_ms for sample in samples]
    maps = [sample.map_ms for sample in samples if sample.map_ms is not None]
    cpu = [sample.cpu_ms for sample in samples]
    rss = [sample.rss_mib for sample in samples]
    map_text = f"{statistics.median(maps):7.1f}" if maps else "      -"
    return (f"{name:<16} {statistics.median(paints):9.1f} {min(paints):7.1f} {max(paints):7.1f} "
            f"{map_text} {statistics.median(cpu):7.1f} {statistics.median(rss):8.1f} "
            f"{min(rss):7.1f} {max(rss):7.1f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("executables", nargs="+", type=Path)
    parser.add_argument("--runs", type=int, default=15, help="counted runs per program")
    parser.add_argument("--warmup", type=int, default=1, help="uncounted rounds first")
    parser.add_argument("--settle-ms", type=int, default=500,
                        help="wait after the first paint before reading VmRSS")
    parser.add_argument("--probe", type=Path, help="first_paint_probe (default: beside the "
                        "first executable)")
    parser.add_argument("--no-window-manager", action="store_true", help="bare Xvfb")
    parser.add_argument("--no-tray", action="store_true", help="no tray host")
    parser.add_argument("--compositing-manager", action="store_true",
                        help="xcompmgr, under which the program's window is translucent")
    parser.add_argument("--locale", default="tr_TR.UTF-8")
    parser.add_argument("--settings", help="the settings file's text before every run, lines "
                        "split by \\n (e.g. 'Dil=1033\\nGuncelle=FALSE')")
    args = parser.parse_args()

    executables = [path.resolve() for path in args.executables]
    probe = (args.probe or executables[0].parent / "first_paint_probe").resolve()
    for path in [probe, *executables]:
        if not os.access(path, os.X_OK):
            parser.error(f"{path} is not an executable (build it first)")

    samples = {path: [] for path in executables}
    with XSession(window_manager=not args.no_window_manager, tray=not args.no_tray,
                  compositing_manager=args.compositing_manager, locale=args.locale,
                  name="startup-bench") as x:
        for round_number in range(args.warmup + args.runs):
            for path in executables:
                result = measure_once(x, probe, path, args.settle_ms, args.settings)
                if round_number >= args.warmup:
                    samples[path].append(result)

    desktop = "Xvfb" + ("" if args.no_window_manager else " + openbox") + (
        "" if args.no_tray else " + trayer") + (
        " + xcompmgr" if args.compositing_manager else "")
    print(f"{args.runs} runs each after {args.warmup} warm-up round(s), {desktop}, "
          f"{args.locale}; RSS read {args.settle_ms} ms after the first paint"
          + (f"; settings {args.settings!r}" if args.settings is not None else ""))
    print(f"{'program':<16} {'paint ms':>9} {'min':>7} {'max':>7} {'map ms':>7} {'cpu ms':>7} "
          f"{'RSS MiB':>8} {'min':>7} {'max':>7}")
    for path in executables:
        print(summarise(f"{path.parent.parent.name}/{path.name}"[-16:], samples[path]))


if __name__ == "__main__":
    main()
