#!/usr/bin/env python3
"""The update window's page: how fast it shows, what it costs while it shows and what it leaves
behind, and what a hostile page can take. The program built against the loopback server
(zorvant_update_demo) starts in a throw-away X session (tests/x11/xharness.py, with openbox);
the server of hostile_server.py answers from this script at once. Its quiet check at start
finds no newer release, so the update service's network part is loaded before anything is
measured and the window stays hidden. The bench then chooses "Sürüm Kontrol" from the popup
menu and times, from that command, the update window mapped and the page painted in its page
area (the page's background colour there).

Memory is the proportional share (PSS, from /proc/<pid>/smaps_rollup; the resident set where
that cannot be read) of the program and of every process below it: before the command, with the
page shown, and 5 s after the window is closed, and its peak, read every 20 ms from the command
on. A
hostile page (an endless picture, an endless script, a thousand pictures, a very long page) is
watched until the window shows a notice in its place (black text on white, no page helper's
window), or for --seconds; the peak and the time to the notice are printed, with the most
threads and open files the program had meanwhile. With --rich-text the program runs from a copy
of its folder without the page helper (or the old web view plugin), so it shows the page as
rich text, and at the end it is sent SIGTERM and the time until it has ended is printed. Each
run has a session of its own.

    bench/update/update_page.py build/zorvant_update_demo
    bench/update/update_page.py --scenario endless-script --runs 5 build/zorvant_update_demo
    bench/update/update_page.py --rich-text --scenario thousand-pictures build/zorvant_update_demo
    bench/update/update_page.py --list

The port is the one the program was built for (ZORVANT_DEMO_UPDATE_PORT, 47631 by default).
"""

import os
import shutil
import signal
import statistics
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parents[1] / "tests" / "x11"))

from hostile_server import RELEASE_FILE, Answer, Endless, Server, listed, ok, process_tree, \
    scenario_options  # noqa: E402
from xharness import HarnessError, Rect, XSession  # noqa: E402

NO_NEW_PAGE = "/programlar/guncelleme/zorvant.html"
FOLDER = "/programlar/guncelleme/"
BACKGROUND = "#fff4d6"
PAGE_AREA = Rect(0, 0, 350, 353)  # relative to the update window
ON_A_BAND = (144, 46)
MIB = 1 << 20
HTML = b"Content-Type: text/html\r\n"

# A 1x1 picture, and the start of one without end.
PIXEL = bytes.fromhex("89504e470d0a1a0a0000000d49484452000000010000000108020000009077"
                      "53de0000000c4944415408d763f8ffff3f0005fe02fea7d5a4620000000049454e44ae426082")


def page(body):
    return ok(b"<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
              b"<body style=\"background: " + BACKGROUND.encode() + b"\">" + body +
              b"</body></html>", HTML)


def plain():
    return {NO_NEW_PAGE: page(b"<h1>G\xc3\xbcncelsiniz</h1><p><img src=\"resim.png\"></p>"),
            FOLDER + "resim.png": ok(PIXEL, b"Content-Type: image/png\r\n")}


def large_page():
    # 1.6 MB of short paragraphs, within the page's own bound of 2 MiB: the engine lays out
    # 80,000 of them.
    return {NO_NEW_PAGE: page(b"<p>a = 'b' / c</p>\n" * 80000)}


def endless_picture():
    return {NO_NEW_PAGE: page(b"<p>Resim:</p><img src=\"sonsuz.png\">"),
            FOLDER + "sonsuz.png": Answer(b"HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n\r\n",
                                          [PIXEL[:33], Endless(b"\0" * 65536)])}


def endless_script():
    # Memory without end, as fast as the script can take it, before the page has loaded.
    return {NO_NEW_PAGE: page(b"<p>Betik</p><script>var a = [];"
                              b"for (;;) a.push(new Array(1 << 20).fill(a.length));</script>")}


def endless_buffers():
    # The same in buffers of bytes, which lie outside the script engine's heap.
    return {NO_NEW_PAGE: page(b"<p>Betik</p><script>var a = [];"
                              b"for (;;) a.push(new Uint8Array(8 << 20).fill(1));</script>")}


def thousand_pictures():
    answers = {NO_NEW_PAGE: page(b"".join(b"<img src=\"r%d.png\">" % i for i in range(1000)))}
    for i in range(1000):
        # 64 KiB each, as a photograph might be: 62.5 MiB in all.
        answers[FOLDER + f"r{i}.png"] = ok(PIXEL + b"\0" * (65536 - len(PIXEL)),
                                           b"Content-Type: image/png\r\n")
    return answers


# name: (what it is, its answers, whether it is hostile)
SCENARIOS = {
    "plain": ("the page of no newer release with one picture", plain, False),
    "large-page": ("a page of 1.6 MB in 80,000 paragraphs", large_page, True),
    "endless-picture": ("a page with one picture without end", endless_picture, True),
    "endless-script": ("a page whose script takes memory without end", endless_script, True),
    "endless-buffers": ("the same in buffers of bytes", endless_buffers, True),
    "thousand-pictures": ("a page with 1,000 pictures of 64 KiB", thousand_pictures, True),
}


def memory_kib(pid):
    """PSS where readable, else VmRSS; 0 for a process gone."""
    for name, field in (("smaps_rollup", "Pss:"), ("status", "VmRSS:")):
        try:
            for line in Path(f"/proc/{pid}/{name}").read_text().splitlines():
                if line.startswith(field):
                    return int(line.split()[1])
        except OSError:
            continue
    return 0


def tree_memory(root):
    """(MiB of the program, MiB of the program and everything below it, process count)."""
    tree = process_tree(root)
    return memory_kib(root) / 1024, sum(memory_kib(pid) for pid in tree) / 1024, len(tree)


class Peaks(threading.Thread):
    """The most memory of the program and all below it, threads and open files of the program,
    read every 20 ms from its start until stop()."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid = pid
        self.memory, self.threads, self.files = 0.0, 0, 0
        self.stopped = threading.Event()
        self.start()

    def run(self):
        while not self.stopped.wait(0.02):
            self.memory = max(self.memory, tree_memory(self.pid)[1])
            threads, files = threads_and_files(self.pid)
            self.threads, self.files = max(self.threads, threads), max(self.files, files)

    def stop(self):
        self.stopped.set()
        self.join()


def open_update_window(x, program, main):
    """Chooses "Sürüm Kontrol" from the popup menu; returns when the command was given."""
    main.right_click(*ON_A_BAND)
    origin = main.geometry().position
    x.wait_for_pixel(origin[0] + ON_A_BAND[0] + 40, origin[1] + 120, x.root_colour, equal=False)
    x.key("Up", "Up", "Up")
    x.key("Return")
    return time.monotonic()


def page_area(window):
    geometry = window.geometry()
    return Rect(geometry.x + PAGE_AREA.x, geometry.y + PAGE_AREA.y, PAGE_AREA.width,
                PAGE_AREA.height)


def page_painted(shot, window):
    return shot.count(BACKGROUND, page_area(window)) > PAGE_AREA.width * PAGE_AREA.height // 2


def notice_shown(x, shot, window):
    area = page_area(window)
    return (shot.find("#000000", area) is not None and shot.count(BACKGROUND, area) == 0
            and not x.find_windows("zorvant_page"))


def threads_and_files(pid):
    try:
        status = Path(f"/proc/{pid}/status").read_text()
        threads = int(next(line for line in status.splitlines()
                           if line.startswith("Threads:")).split()[1])
        return threads, len(os.listdir(f"/proc/{pid}/fd"))
    except (OSError, StopIteration):
        return 0, 0


def rich_text_copy(executable, folder):
    """The program with its network plugin and language files, without the page's web view."""
    for name in (executable.name, "zorvant_http.so"):
        shutil.copy2(executable.parent / name, folder / name)
    shutil.copytree(executable.parent / "Dil", folder / "Dil")
    return folder / executable.name


def run(executable, name, seconds, cap_mib, rich_text):
    if rich_text:
        with tempfile.TemporaryDirectory(prefix="update-page-") as folder:
            return measure(rich_text_copy(executable, Path(folder)), name, seconds, cap_mib, True)
    return measure(executable, name, seconds, cap_mib, False)


def measure(executable, name, seconds, cap_mib, rich_text):
    what, answers, hostile = SCENARIOS[name]
    server = Server(int(os.environ.get("ZORVANT_DEMO_UPDATE_PORT", "47631")),
                    {RELEASE_FILE: ok(b"2"), **answers()})
    threading.Thread(target=server.serve_forever, daemon=True).start()
    result = {}
    try:
        with XSession(window_manager=True, name=f"update-page-{name}",
                      env_extra={"QTWEBENGINE_DISABLE_SANDBOX": "1"}) as x:
            settings = x.config_home / "Velmora" / "Zorvant" / "s2.1.ini"
            settings.parent.mkdir(parents=True, exist_ok=True)
            settings.write_text("Guncelle=TRUE\n")
            program = x.start(executable)
            main = program.window()
            x.wait_for(lambda: server.last(RELEASE_FILE), what="the quiet check")
            time.sleep(2)  # settled
            result["before"] = tree_memory(program.pid)
            command = open_update_window(x, program, main)
            window = program.window(exclude=[main], timeout=30)
            result["mapped"] = time.monotonic() - command
            peaks = Peaks(program.pid)
            while time.monotonic() - command < seconds:
                now = time.monotonic() - command
                if peaks.memory > cap_mib:
                    result["ended"] = f"stopped at the cap after {now:.1f} s"
                    break
                shot = x.screenshot()
                if not hostile and page_painted(shot, window):
                    result["painted"] = now
                    break
                if hostile and notice_shown(x, shot, window):
                    result["notice"] = now
                    break
            peaks.stop()
            result.update(peak=peaks.memory, threads=peaks.threads, files=peaks.files)
            if not hostile and "painted" in result:
                time.sleep(1)
                result["shown"] = tree_memory(program.pid)
                window.close()
                x.wait_for(window.is_visible, until=lambda visible: not visible,
                           what="the update window closed")
                time.sleep(5)
                result["after"] = tree_memory(program.pid)
            if rich_text and program.running:
                os.kill(program.pid, signal.SIGTERM)
                terminated = time.monotonic()
                try:
                    program.wait_exit(timeout=300)
                    result["sigterm"] = time.monotonic() - terminated
                except HarnessError:
                    pass
            program.stop(grace=1.0)
    finally:
        server.shutdown()
        server.server_close()
    return result


def describe(name, result):
    def memory(key):
        if key not in result:
            return "-"
        own, total, count = result[key]
        return f"{own:.1f}/{total:.1f} MiB in {count}"

    line = f"{name:<18} mapped {result['mapped'] * 1000:6.0f} ms  before {memory('before')}"
    if "painted" in result:
        line += (f"  painted {result['painted'] * 1000:6.0f} ms  shown {memory('shown')}"
                 f"  5 s after close {memory('after')}")
    else:
        notice = f"{result['notice']:.1f} s" if "notice" in result else "none"
        line += f"  peak {result['peak']:.0f} MiB  notice {notice}"
    line += f"  threads {result['threads']}, files {result['files']}"
    if "sigterm" in result:
        line += f"  SIGTERM to end {result['sigterm']:.2f} s"
    if "ended" in result:
        line += f"  ({result['ended']})"
    return line


def main():
    parser = scenario_options(__doc__, SCENARIOS, 30)
    parser.add_argument("--rich-text", action="store_true",
                        help="without the page's web view: the page as rich text")
    args = parser.parse_args()
    if listed(args, SCENARIOS):
        return
    print("memory: the program's own / with everything below it, PSS")
    for name in args.scenario or SCENARIOS:
        mapped = []
        for _ in range(args.runs):
            try:
                result = run(args.executable.resolve(), name, args.seconds, args.cap,
                             args.rich_text)
            except HarnessError as error:
                print(f"{name:<18} failed: {error}")
                continue
            mapped.append(result["mapped"])
            print(describe(name, result), flush=True)
        if len(mapped) > 1:
            print(f"{name:<18} mapped: median {statistics.median(mapped) * 1000:.0f} ms "
                  f"of {len(mapped)}")


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.default_int_handler)
    main()
