#!/usr/bin/env python3
"""The program against a hostile update server on 127.0.0.1: what it costs in resident memory,
how long it takes to give up, and whether it closes the connection when it does. The program
built against the loopback server (zorvant_update_demo) starts in a throw-away X session
(tests/x11/xharness.py, with openbox) and runs its quiet release check; the server answers from
this script, one scenario at a time. The package scenarios announce a newer release, wait for
the update window and click its download button.

Every quarter second the resident memory (VmRSS) of the program and of the processes it started
(the web engine's helpers) is read, and the package's files in the session's TMPDIR (named or
held open) are looked at; a run ends after --seconds, or at once when the memory passes --cap or
the package's files --disk-cap, and the program is then stopped. With --sigterm-after the
program is sent SIGTERM that far into the run. Each run prints one line: the peak memory, when
an error box came up, when the client closed the connection of the request the scenario is
about (seconds after the request came, and how much the server had sent by then), for a
download the most the package's files held and what was kept, and how the run ended (with the
time from SIGTERM to the end).

    bench/update/hostile_server.py build/zorvant_update_demo
    bench/update/hostile_server.py --scenario release-huge-chunk --runs 9 build/zorvant_update_demo
    bench/update/hostile_server.py --list

The port is the one the program was built for (ZORVANT_DEMO_UPDATE_PORT, 47631 by default).
"""

import argparse
import os
import select
import signal
import socket
import sys
import threading
import time
from dataclasses import dataclass, field
from pathlib import Path
from socketserver import StreamRequestHandler, ThreadingTCPServer

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "x11"))

from xharness import HarnessError, Window, XSession, processes_below  # noqa: E402

RELEASE_FILE = "/programlar/guncelleme/zorvantsurum.txt"
NEW_PAGE = "/programlar/guncelleme/zorvantgnc.html"
PAGES = (NEW_PAGE, "/programlar/guncelleme/zorvant.html")
PACKAGE = "/programlar/Zorvant.zip"
ERROR_BOX_TITLE = "Zorvant 2.1 - Velmora"
DOWNLOAD_BUTTON = (275, 375)  # its centre, relative to the update window
MIB = 1 << 20
GIB = 1 << 30
PIECE = b"3" * (64 * 1024)


@dataclass
class Answer:
    """What the server sends for one path: a head, then the body's pieces, each bytes or an
    Endless. pace: seconds between pieces.
    hold: after the last piece, keep the connection open until the client closes it."""
    head: bytes = b""
    body: list = field(default_factory=list)
    pace: float = 0.0
    hold: bool = False


def ok(body, extra=b""):
    return Answer(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n%s\r\n" % (len(body), extra), [body])


@dataclass
class Endless:
    """The same piece again and again, without end or until limit bytes."""
    piece: bytes
    limit: int | None = None

    def parts(self):
        sent = 0
        while self.limit is None or sent < self.limit:
            part = self.piece if self.limit is None else self.piece[:self.limit - sent]
            sent += len(part)
            yield part


CHUNKED = b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
NEW_RELEASE = ok(b"3")
SMALL_PAGE = ok(b"<html><meta charset=\"utf-8\"><p>Yeni s\xc3\xbcr\xc3\xbcm</p></html>",
                b"Content-Type: text/html\r\n")

# name: (what it is, the path it is about, the answers by path, whether to click download)
SCENARIOS = {
    "release-1g": ("a release file of 1 GB", RELEASE_FILE, {
        RELEASE_FILE: Answer(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % GIB,
                             [Endless(PIECE, GIB)])}, False),
    "endless-page": ("an endless page after a newer release", NEW_PAGE, {
        RELEASE_FILE: NEW_RELEASE,
        NEW_PAGE: Answer(b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n",
                         [b"<html><body>", Endless(b"<p>Yeni s\xc3\xbcr\xc3\xbcm</p>\n" * 2048)])},
                     False),
    "release-huge-chunk": ("the release file in one chunk of 7fffffffffffffff bytes, endless",
                           RELEASE_FILE, {RELEASE_FILE: Answer(
                               CHUNKED, [b"7fffffffffffffff\r\n", Endless(PIECE)])}, False),
    "page-huge-chunk": ("a page in one chunk of 7fffffffffffffff bytes, endless", NEW_PAGE, {
        RELEASE_FILE: NEW_RELEASE,
        NEW_PAGE: Answer(CHUNKED, [b"7fffffffffffffff\r\n<html><body>", Endless(PIECE)])},
                        False),
    "release-broken-chunk": ("the release file with the chunk size ZZZZ", RELEASE_FILE, {
        RELEASE_FILE: Answer(CHUNKED, [b"ZZZZ\r\n3\r\n0\r\n\r\n"])}, False),
    "release-short-body": ("a release file of 4 bytes announced as 100", RELEASE_FILE, {
        RELEASE_FILE: Answer(b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", [b"3333"])},
                           False),
    "endless-status-line": ("a status line without end", RELEASE_FILE, {
        RELEASE_FILE: Answer(b"HTTP/1.1 200 ", [Endless(b"x" * 1024)])}, False),
    "endless-header-line": ("a header line without end", RELEASE_FILE, {
        RELEASE_FILE: Answer(b"HTTP/1.1 200 OK\r\nX-Fill: ", [Endless(b"x" * 1024)])}, False),
    "trickled-header-line": ("a header line without end, 1 KiB every 50 ms", RELEASE_FILE, {
        RELEASE_FILE: Answer(b"HTTP/1.1 200 OK\r\nX-Fill: ", [Endless(b"x" * 1024)], 0.05)},
                             False),
    "silent": ("a server that never answers", RELEASE_FILE, {
        RELEASE_FILE: Answer(hold=True)}, False),
    "endless-package": ("a package without length and without end", PACKAGE, {
        RELEASE_FILE: NEW_RELEASE, NEW_PAGE: SMALL_PAGE,
        PACKAGE: Answer(b"HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n\r\n",
                        [Endless(b"PK" + b"z" * (256 * 1024 - 2))])}, True),
    "package-404-1g": ("a 404 with a body of 1 GB for the package", PACKAGE, {
        RELEASE_FILE: NEW_RELEASE, NEW_PAGE: SMALL_PAGE,
        PACKAGE: Answer(b"HTTP/1.1 404 Not Found\r\nContent-Length: %d\r\n\r\n" % GIB,
                        [Endless(PIECE, GIB)])}, True),
    "package-broken-chunk": ("the package with the chunk size ZZZZ", PACKAGE, {
        RELEASE_FILE: NEW_RELEASE, NEW_PAGE: SMALL_PAGE,
        PACKAGE: Answer(CHUNKED, [b"ZZZZ\r\nPK\r\n0\r\n\r\n"])}, True),
    "package-overlong-chunk": ("the package with the chunk size ffffffffffffffff", PACKAGE, {
        RELEASE_FILE: NEW_RELEASE, NEW_PAGE: SMALL_PAGE,
        PACKAGE: Answer(CHUNKED, [b"ffffffffffffffff\r\nPK\r\n0\r\n\r\n"])}, True),
    "package-short-body": ("a package of 4 bytes announced as 100", PACKAGE, {
        RELEASE_FILE: NEW_RELEASE, NEW_PAGE: SMALL_PAGE,
        PACKAGE: Answer(b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", [b"PK12"])}, True),
}


@dataclass
class Delivery:
    path: str
    started: float
    sent: int = 0
    closed_by_client: float | None = None  # seconds after the request came
    all_sent: bool = False


class Server(ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True

    def __init__(self, port, answers):
        self.answers = answers
        self.deliveries = []
        super().__init__(("127.0.0.1", port), Handler)

    def last(self, path):
        return next((d for d in reversed(self.deliveries) if d.path == path), None)


class Handler(StreamRequestHandler):
    def handle(self):
        request = self.rfile.readline(8192).split()
        while self.rfile.readline(8192) not in (b"\r\n", b"\n", b""):
            pass
        path = request[1].decode("latin-1") if len(request) > 1 else ""
        delivery = Delivery(path, time.monotonic())
        self.server.deliveries.append(delivery)
        answer = self.server.answers.get(path, Answer(b"HTTP/1.1 404 Not Found\r\n"
                                                      b"Content-Length: 0\r\n\r\n"))
        pieces = [answer.head, *answer.body]
        try:
            for piece in pieces:
                for part in piece.parts() if isinstance(piece, Endless) else [piece]:
                    if self.client_gone():
                        raise ConnectionResetError
                    self.connection.sendall(part)
                    delivery.sent += len(part)
                    if answer.pace:
                        time.sleep(answer.pace)
            while answer.hold and not self.client_gone(timeout=0.1):
                pass
            if answer.hold:
                raise ConnectionResetError
            delivery.all_sent = True
        except OSError:
            delivery.closed_by_client = time.monotonic() - delivery.started

    def client_gone(self, timeout=0.0):
        """Whether the client closed its end (it sends nothing after its request)."""
        readable, _, _ = select.select([self.connection], [], [], timeout)
        if not readable:
            return False
        try:
            return self.connection.recv(4096, socket.MSG_PEEK) == b""
        except OSError:
            return True


def process_tree(root):
    """The pid and every process below it."""
    return [root, *processes_below(root)]


def rss_kib(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def package_files(folder):
    """The package and its partial files in the temporary folder: name and size."""
    found = {}
    for entry in os.scandir(folder):
        if entry.name.startswith("Zorvant.zip"):
            try:
                found[entry.name] = entry.stat(follow_symlinks=False).st_size
            except OSError:
                pass
    return found


def open_bytes(pid, folder):
    """What the files the program holds open in the folder hold, named or not (a partial file
    may have no name until it is complete)."""
    total = 0
    try:
        for fd in os.scandir(f"/proc/{pid}/fd"):
            try:
                if os.readlink(fd.path).startswith(folder + "/"):
                    total += os.stat(fd.path).st_size
            except OSError:
                continue
    except OSError:
        pass
    return total


def error_box(x, program, known):
    """Whether a window of the program titled as the application's error box is shown."""
    for wid in x.client_list():
        if wid in known:
            continue
        window = Window(x, wid)
        try:
            if window.pid() == program.pid and window.title() == ERROR_BOX_TITLE:
                return True
        except HarnessError:
            continue
    return False


def click_download(x, program):
    main = program.window(timeout=30)
    update = program.window(exclude=[main], timeout=30)
    time.sleep(2)  # the page shown
    update.click(*DOWNLOAD_BUTTON)
    return {main.id, update.id}


def run(executable, name, seconds, cap_mib, disk_cap_mib, sigterm_after, trace):
    what, path, answers, download = SCENARIOS[name]
    server = Server(int(os.environ.get("ZORVANT_DEMO_UPDATE_PORT", "47631")), answers)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        with XSession(window_manager=True, name=f"hostile-{name}") as x:
            program = x.start(executable, env_extra={"QTWEBENGINE_DISABLE_SANDBOX": "1"})
            tmp = x.env["TMPDIR"]
            start = time.monotonic()
            known = set()
            if download:
                known = click_download(x, program)
                start = time.monotonic()
            peak_own = peak_all = peak_disk = 0
            box_at = exited_at = None
            sigterm_at = None
            ended = "ran its time"
            while time.monotonic() - start < seconds:
                now = time.monotonic() - start
                if not program.running:
                    exited_at = now
                    ended = f"exited ({program.returncode})"
                    break
                if sigterm_after is not None and sigterm_at is None and now >= sigterm_after:
                    os.kill(program.pid, signal.SIGTERM)
                    sigterm_at = now
                tree = process_tree(program.pid)
                own = rss_kib(program.pid) // 1024
                total = sum(rss_kib(pid) for pid in tree) // 1024
                disk = max(sum(package_files(tmp).values()), open_bytes(program.pid, tmp)) // MIB
                peak_own, peak_all = max(peak_own, own), max(peak_all, total)
                peak_disk = max(peak_disk, disk)
                if box_at is None and error_box(x, program, known):
                    box_at = now
                if trace:
                    print(f"  {now:5.1f} s {own:8d} {total:9d} MiB {disk:7d} MiB on disk")
                if total > cap_mib:
                    ended = f"killed at the memory cap after {now:.1f} s"
                    break
                if disk > disk_cap_mib:
                    ended = f"killed at the disk cap after {now:.1f} s"
                    break
                time.sleep(0.25)
            kept = package_files(tmp)
            program.stop(grace=1.0)
            delivery = server.last(path)
            closed = "never asked"
            if delivery is not None:
                sent = f"{delivery.sent / MIB:.1f} MiB" if delivery.sent >= MIB \
                    else f"{delivery.sent} B"
                if delivery.closed_by_client is not None:
                    closed = f"{delivery.closed_by_client:5.1f} s, {sent}"
                else:
                    closed = f"all sent, {sent}" if delivery.all_sent else f"open, {sent}"
            if sigterm_at is not None and exited_at is not None:
                ended += f" {exited_at - sigterm_at:.2f} s after SIGTERM"
            box = f"{box_at:5.1f} s" if box_at is not None else "none"
            files = ", ".join(f"{n} {s}" for n, s in sorted(kept.items())) or "nothing"
            print(f"{name:<22} {peak_own:6d} {peak_all:7d}  {box:>8}  {closed:<22} "
                  + (f"{peak_disk:6d} MiB, kept {files}; " if download else "") + ended)
    finally:
        server.shutdown()
        server.server_close()


def scenario_options(description, scenarios, seconds):
    """The options of a benchmark of scenarios: the program, the scenarios to run (each
    scenarios[name][0] says what it is), how often, for how long at most, and the memory cap."""
    parser = argparse.ArgumentParser(description=description,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("executable", type=Path, nargs="?")
    parser.add_argument("--scenario", choices=sorted(scenarios), action="append",
                        help="every one unless given")
    parser.add_argument("--runs", type=int, default=1, help="runs of each scenario")
    parser.add_argument("--seconds", type=float, default=seconds,
                        help="how long a run lasts at most")
    parser.add_argument("--cap", type=int, default=2500, help="MiB: stop the program above it")
    parser.add_argument("--list", action="store_true", help="list the scenarios")
    return parser


def listed(args, scenarios):
    """Lists the scenarios when asked to, or when no program is given; whether it did."""
    if args.list or args.executable is None:
        for name, (what, *_rest) in scenarios.items():
            print(f"{name:<22} {what}")
        return True
    return False


def main():
    parser = scenario_options(__doc__, SCENARIOS, 25)
    parser.add_argument("--disk-cap", type=int, default=1024,
                        help="MiB of package files: stop the program above it")
    parser.add_argument("--sigterm-after", type=float, metavar="SECONDS",
                        help="send SIGTERM this long into the run, and tell when it ended")
    parser.add_argument("--trace", action="store_true", help="print every reading")
    args = parser.parse_args()
    if listed(args, SCENARIOS):
        return
    print("scenario               peak(MiB) +helpers  error box  client closed at, sent")
    for name in args.scenario or SCENARIOS:
        for _ in range(args.runs):
            run(args.executable.resolve(), name, args.seconds, args.cap, args.disk_cap,
                args.sigterm_after, args.trace)


if __name__ == "__main__":
    main()
