#!/usr/bin/env python3
"""Resident memory of the program against a hostile update server on 127.0.0.1: a release file
of 1 GB, and an endless update page. The program built against the loopback server
(zorvant_update_demo) starts in a throw-away X session (tests/x11/xharness.py, with openbox) and
runs its quiet release check; the server answers from this script. Every quarter second the
resident memory (VmRSS) of the program and of the processes it started (the web engine's
helpers) is read; a run ends after --seconds, or at once when the sum passes --cap, and the
program is then killed.

    bench/update/hostile_server.py build/zorvant_update_demo
    bench/update/hostile_server.py --scenario endless-page --seconds 30 build/zorvant_update_demo

The port is the one the program was built for (ZORVANT_DEMO_UPDATE_PORT, 47631 by default).
"""

import argparse
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "x11"))

from xharness import XSession  # noqa: E402

RELEASE_FILE = "/programlar/guncelleme/zorvantsurum.txt"
PAGES = ("/programlar/guncelleme/zorvantgnc.html", "/programlar/guncelleme/zorvant.html")
CHUNK = 1 << 20


def handler_for(scenario):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, format, *args):
            pass

        def endless(self, piece, total=None):
            """Sends piece after piece until total bytes (None: forever) or the client goes."""
            sent = 0
            try:
                while total is None or sent < total:
                    part = piece if total is None else piece[:total - sent]
                    self.wfile.write(part)
                    sent += len(part)
            except OSError:
                pass

        def do_GET(self):
            if self.path == RELEASE_FILE and scenario == "release-1g":
                self.send_response(200)
                self.send_header("Content-Length", str(1 << 30))
                self.end_headers()
                self.endless(b"3" * CHUNK, 1 << 30)
            elif self.path == RELEASE_FILE:
                self.send_response(200)
                self.send_header("Content-Length", "1")
                self.end_headers()
                self.wfile.write(b"3")
            elif self.path in PAGES and scenario == "endless-page":
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.end_headers()
                self.wfile.write(b"<html><body>")
                self.endless(b"<p>Yeni s\xc3\xbcr\xc3\xbcm</p>\n" * (CHUNK // 24))
            else:
                self.send_error(404)

    return Handler


def process_tree(root):
    """The pid and every process below it."""
    children = {}
    for entry in os.scandir("/proc"):
        if not entry.name.isdigit():
            continue
        try:
            stat = Path(f"/proc/{entry.name}/stat").read_text()
        except OSError:
            continue
        parent = int(stat.rsplit(")", 1)[1].split()[1])
        children.setdefault(parent, []).append(int(entry.name))
    tree, todo = [], [root]
    while todo:
        pid = todo.pop()
        tree.append(pid)
        todo.extend(children.get(pid, []))
    return tree


def rss_kib(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def run(executable, scenario, seconds, cap_mib, trace):
    server = ThreadingHTTPServer(("127.0.0.1", int(os.environ.get("ZORVANT_DEMO_UPDATE_PORT",
                                                                   "47631"))),
                                 handler_for(scenario))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        with XSession(window_manager=True, name=f"hostile-{scenario}") as x:
            program = x.start(executable, env_extra={"QTWEBENGINE_DISABLE_SANDBOX": "1"})
            start = time.monotonic()
            peak_own = peak_all = 0
            own = total = helpers = 0
            ended = "ran its time"
            while time.monotonic() - start < seconds:
                if not program.running:
                    ended = f"exited ({program.returncode})"
                    break
                tree = process_tree(program.pid)
                own = rss_kib(program.pid) // 1024
                total = sum(rss_kib(pid) for pid in tree) // 1024
                helpers = len(tree) - 1
                peak_own, peak_all = max(peak_own, own), max(peak_all, total)
                if trace:
                    print(f"  {time.monotonic() - start:5.1f} s {own:8d} {total:9d} {helpers:3d}")
                if total > cap_mib:
                    ended = f"killed at the cap after {time.monotonic() - start:.1f} s"
                    break
                time.sleep(0.25)
            program.stop(grace=1.0)
            print(f"{scenario:<13} {own:8d} {total:9d} {helpers:7d} {peak_own:9d} "
                  f"{peak_all:10d}  {ended}")
    finally:
        server.shutdown()
        server.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("executable", type=Path)
    parser.add_argument("--scenario", choices=["release-1g", "endless-page"], action="append",
                        help="both unless given")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--cap", type=int, default=2500, help="MiB: kill the program above it")
    parser.add_argument("--trace", action="store_true", help="print every reading")
    args = parser.parse_args()
    print("scenario      rss(MiB) +helpers helpers peak(MiB) peak+helpers")
    for scenario in args.scenario or ["release-1g", "endless-page"]:
        run(args.executable.resolve(), scenario, args.seconds, args.cap, args.trace)


if __name__ == "__main__":
    main()
