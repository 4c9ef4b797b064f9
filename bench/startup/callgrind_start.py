#!/usr/bin/env python3
"""Instructions a GUI program runs up to its first painted frame, counted by callgrind (steady on a
busy machine, unlike the clock): the program is started under valgrind in a throw-away X session
(Xvfb, openbox and a tray host, private HOME, tr_TR.UTF-8) and stopped a few seconds after its
window shows. callgrind writes a part after each flush of painted widgets: OUT.1 ends with the
first frame, OUT with the stop.

    bench/startup/callgrind_start.py build-rel/zorvant /tmp/start.out --settings 'Guncelle=FALSE'
    callgrind_annotate --inclusive=yes /tmp/start.out.1 | head -60

The program must be built with symbols kept (Release builds are not stripped).
"""

import argparse
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "x11"))

from xharness import XSession  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("executable", type=Path)
    parser.add_argument("out", type=Path, help="callgrind's output file")
    parser.add_argument("--settings", help="the settings file's text, lines split by \\n")
    parser.add_argument("--settle-s", type=float, default=4, help="wait after the window shows")
    parser.add_argument("--compositing-manager", action="store_true",
                        help="xcompmgr, under which the program's window is translucent")
    args = parser.parse_args()

    executable = args.executable.resolve()
    with XSession(window_manager=True, tray=True, compositing_manager=args.compositing_manager,
                  locale="tr_TR.UTF-8", name="callgrind-start") as x:
        if args.settings is not None:
            path = x.config_home / "Velmora" / "Zorvant" / "s2.1.ini"
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(args.settings.replace("\\n", "\n") + "\n")
        run = x.start("valgrind", ["--tool=callgrind",
                                   f"--callgrind-out-file={args.out.resolve()}",
                                   "--dump-after=QWidgetRepaintManager::paintAndFlush()",
                                   str(executable)], name="callgrind")
        run.window(classname=executable.name, timeout=120)
        time.sleep(args.settle_s)
        run.stop()


if __name__ == "__main__":
    main()
