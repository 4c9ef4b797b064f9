"""The update service on a real X server: the program built against a loopback update server
starts with "Guncelle" true, finds a newer release, shows the update window with the server's
page (the web engine in the page helper's processes, picture included) and downloads and opens
the package; a link the user follows opens in the web browser; the helper ends with the window
and the program never loads the engine. A hostile
page, or a helper that dies, gives way to the notice while the window keeps working. Without the
helper, or without the web engine, the page is rich text, which a thousand pictures leave
within its bounds and which quits at once. A message box opens above the window it belongs to.
A build without an update server shows its notice without the web engine."""

import os
import shutil
import signal
import struct
import sys
import tempfile
import threading
import time
import unittest
import zlib
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from test_main_window import choose_from_menu  # noqa: E402
from xharness import Rect, XSession, processes_below  # noqa: E402

BUILD = Path(os.environ.get("ZORVANT_BUILD_DIR", "build"))
PROGRAM = BUILD / "zorvant_update_demo"
NO_SERVER_PROGRAM = BUILD / "zorvant"
HELPER = "zorvant_page"
NEW_PAGE = "/programlar/guncelleme/zorvantgnc.html"
PORT = int(os.environ.get("ZORVANT_DEMO_UPDATE_PORT", "47631"))
SAMPLE_SERVER = Path(__file__).resolve().parents[2] / "demo" / "update-server"
PAGE_BACKGROUND = "#fff4d6"  # the new-release page's background
WEB_VIEW = Rect(0, 0, 350, 353)  # relative to the window
DOWNLOAD_BUTTON = Rect(250, 359, 50, 32)
CLOSE_BUTTON = Rect(300, 359, 50, 32)


class SampleServer:
    """The sample server folder on the loopback port, as a static server, without the files in
    missing and with the bodies in replaced instead of theirs; it notes the paths asked for."""

    def __init__(self, missing=(), replaced=None):
        replaced = replaced or {}
        self.paths = []
        server = self

        class Handler(SimpleHTTPRequestHandler):
            def log_message(self, format, *args):
                server.paths.append(self.path)

            def do_GET(self):
                if self.path in missing:
                    self.send_error(404)
                elif self.path in replaced:
                    self.send_response(200)
                    self.send_header("Content-Length", str(len(replaced[self.path])))
                    self.end_headers()
                    self.wfile.write(replaced[self.path])
                else:
                    super().do_GET()

        class Server(ThreadingHTTPServer):
            def handle_error(self, request, client_address):
                # A client that stops reading at its bound closes the connection: no fault.
                if not isinstance(sys.exc_info()[1], ConnectionError):
                    super().handle_error(request, client_address)

        self.httpd = Server(("127.0.0.1", PORT), partial(Handler, directory=str(SAMPLE_SERVER)))
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()


def install_zip_handler(x):
    """A handler for zip files in the session's data folder: it notes the file it opens."""
    applications = x.home / ".local" / "share" / "applications"
    applications.mkdir(parents=True, exist_ok=True)
    opener = x.home / "open-zip.sh"
    opener.write_text('#!/bin/sh\nprintf "%s" "$1" > "$0.opened"\n')
    opener.chmod(0o755)
    (applications / "zip-test.desktop").write_text(
        f"[Desktop Entry]\nType=Application\nName=Zip test\nExec={opener} %f\n"
        "MimeType=application/zip;\n")
    (applications / "mimeapps.list").write_text(
        "[Default Applications]\napplication/zip=zip-test.desktop\n")
    return Path(f"{opener}.opened")


def engine_processes(program):
    """The web engine's processes below the program (below its page helper)."""
    found = []
    for pid in processes_below(program.pid):
        try:
            if Path(f"/proc/{pid}/comm").read_text().startswith("QtWebEngineProc"):
                found.append(pid)
        except OSError:
            continue
    return found


def maps_the_engine(program):
    return "libQt6WebEngineCore" in Path(f"/proc/{program.pid}/maps").read_text()


def below(program):
    return processes_below(program.pid)


def running(pid):
    try:
        return Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def helper_of(program):
    for pid in below(program):
        try:
            if Path(f"/proc/{pid}/comm").read_text().strip() == HELPER:
                return pid
        except OSError:
            continue
    return None


def png(width, height, rgb):
    """A picture of one colour."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def program_folder(root, helper):
    """The program with what lies beside it copied to root, the page helper as given: None for
    none, a path to copy, or a shell script's text. Returns the program's path."""
    for name in (PROGRAM.name, "zorvant_http.so"):
        shutil.copy2(BUILD / name, root / name)
    shutil.copytree(BUILD / "Dil", root / "Dil")
    if isinstance(helper, Path):
        shutil.copy2(helper, root / HELPER)
    elif helper is not None:
        (root / HELPER).write_text(helper)
        (root / HELPER).chmod(0o755)
    return root / PROGRAM.name


def notice_drawn(x, window):
    """The window's own page in place of the server's: black text on white, the helper's view
    gone."""
    shot = x.screenshot()
    page = page_area(window)
    return (shot.find("#000000", page) is not None and shot.count(PAGE_BACKGROUND, page) == 0
            and not x.find_windows(HELPER))


def thread_count(program):
    for line in Path(f"/proc/{program.pid}/status").read_text().splitlines():
        if line.startswith("Threads:"):
            return int(line.split()[1])
    return 0


def page_area(window):
    geometry = window.geometry()
    return Rect(geometry.x + WEB_VIEW.x, geometry.y + WEB_VIEW.y, WEB_VIEW.width,
                WEB_VIEW.height)


def wait_for_the_page(x, window):
    x.wait_for(lambda: x.screenshot().count(PAGE_BACKGROUND, page_area(window)),
               until=lambda count: count > 20000, timeout=60,
               what="the new-release page painted in the web view")


def greenish_pixels(shot, region):
    count = 0
    for y in range(region.y, region.bottom):
        for x in range(region.x, region.right):
            red, green, blue = shot.pixel(x, y)
            count += green > red + 40 and green > blue + 40
    return count


class UpdateWindowOnTheDesktop(unittest.TestCase):
    def test_start_shows_the_new_release_and_the_download_opens_the_package(self):
        with SampleServer() as server, XSession(window_manager=True, name=self.id()) as x:
            opened = install_zip_handler(x)
            program = x.start(PROGRAM)
            main = program.window()
            window = program.window(exclude=[main], timeout=30)
            self.assertEqual(window.title(), "Sürüm Kontrol")
            geometry = window.geometry()
            self.assertEqual(geometry.size, (350, 394))

            wait_for_the_page(x, window)
            self.assertTrue(engine_processes(program))
            self.assertFalse(maps_the_engine(program))
            x.wait_for(lambda: server.paths, until=lambda paths: any(
                path.endswith("/resim.png") for path in paths), what="the page's picture asked for")
            self.assertEqual(server.paths[0], "/programlar/guncelleme/zorvantsurum.txt")
            self.assertIn("/programlar/guncelleme/zorvantgnc.html", server.paths)
            shot = x.screenshot()
            button = Rect(geometry.x + DOWNLOAD_BUTTON.x, geometry.y + DOWNLOAD_BUTTON.y,
                          DOWNLOAD_BUTTON.width, DOWNLOAD_BUTTON.height)
            self.assertGreater(greenish_pixels(shot, button), 600, "no green download button")
            screenshots = BUILD / "x11-screenshots"
            screenshots.mkdir(exist_ok=True)
            shot.save(screenshots / "update_window.png")

            window.click(*DOWNLOAD_BUTTON.centre)
            x.wait_for(window.is_visible, until=lambda visible: not visible,
                       what="the window closed after the download")
            package = Path(x.env["TMPDIR"]) / "Zorvant.zip"
            x.wait_for(lambda: opened.exists() and opened.read_text(),
                       until=lambda text: text == str(package), what="the package opened")
            self.assertEqual(package.read_bytes(),
                             (SAMPLE_SERVER / "programlar" / "Zorvant.zip").read_bytes())
            settings = x.config_home / "Velmora" / "Zorvant" / "s2.1.ini"
            self.assertIn("Guncelle=TRUE", settings.read_text().splitlines())
            # The closed window leaves no process behind, and the program has not loaded the
            # engine.
            x.wait_for(lambda: below(program), until=lambda pids: not pids, timeout=5,
                       what="the page helper's processes ended")
            self.assertFalse(maps_the_engine(program))
            self.assertTrue(program.running)

    def test_an_error_box_opens_above_the_update_window(self):
        package = "/programlar/Zorvant.zip"
        with SampleServer(missing={package}) as server, \
                XSession(window_manager=True, name=self.id()) as x:
            program = x.start(PROGRAM)
            main = program.window()
            window = program.window(exclude=[main], timeout=30)
            wait_for_the_page(x, window)
            geometry = window.geometry()
            window.click(*DOWNLOAD_BUTTON.centre)
            box = program.window(exclude=[main, window])
            self.assertIn(package, server.paths)
            self.assertEqual(box.title(), "Zorvant 2.1 - Velmora")
            # It belongs to the update window, whose click it answers, and stands above both
            # windows, which are kept on top.
            self.assertTrue(box.is_above(window), x.stacking_order())
            self.assertTrue(box.is_above(main), x.stacking_order())
            self.assertIn(f"0x{window.id:x}", box.prop("WM_TRANSIENT_FOR") or "")
            screenshots = BUILD / "x11-screenshots"
            screenshots.mkdir(exist_ok=True)
            x.screenshot().save(screenshots / "update_error_box.png")

            box.key("Return")
            x.wait_for(box.is_visible, until=lambda visible: not visible, what="the box closed")
            self.assertTrue(window.is_visible())
            self.assertEqual(window.geometry(), geometry)

    def test_a_link_the_user_follows_opens_in_the_web_browser(self):
        # The page's own link and one to a new window open in the browser when clicked; one
        # the page's script follows by itself opens nothing; the page stays.
        page = (f'<body style="background: {PAGE_BACKGROUND}; margin: 0">'
                '<a href="notlar.html?s=3" style="display: block; height: 250px">Notlar</a>'
                '<a id="itself" href="http://127.0.0.1:1/itself"></a>'
                '<a href="https://example.org/yeni#a" target="_blank"'
                ' style="display: block; height: 60px">Yeni</a>'
                "<script>addEventListener('load', () => setTimeout("
                "() => document.getElementById('itself').click(), 300))</script></body>").encode()
        with SampleServer(replaced={NEW_PAGE: page}), \
                XSession(window_manager=True, name=self.id()) as x:
            opened = x.fake_default_application("x-scheme-handler/http")
            program = x.start(PROGRAM)
            main = program.window()
            window = program.window(exclude=[main], timeout=30)
            wait_for_the_page(x, window)
            time.sleep(1.5)  # the script has followed its link
            window.click(175, 120)
            window.click(175, 280)
            expected = [f"http://127.0.0.1:{PORT}/programlar/guncelleme/notlar.html?s=3",
                        "https://example.org/yeni#a"]
            x.wait_for(lambda: opened.exists() and opened.read_text().splitlines(),
                       until=lambda lines: lines == expected, what="both links opened")
            time.sleep(0.5)
            self.assertEqual(opened.read_text().splitlines(), expected)
            self.assertTrue(window.is_visible())
            self.assertGreater(x.screenshot().count(PAGE_BACKGROUND, page_area(window)), 20000)

    def test_a_page_near_its_bound_is_shown_whole(self):
        # 1.6 MB, below the program's bound of 2 MiB: more than a web address may carry, which
        # the helper's scheme does not need.
        body = f'<body style="background: {PAGE_BACKGROUND}"><p>Yeni</p>'.encode()
        with SampleServer(replaced={NEW_PAGE: body + b"<!--" + b"a = 'b' / c\n" * 130000 +
                                    b"-->"}), \
                XSession(window_manager=True, name=self.id()) as x:
            program = x.start(PROGRAM)
            main = program.window()
            window = program.window(exclude=[main], timeout=30)
            wait_for_the_page(x, window)

    def test_a_hostile_page_gives_way_to_the_notice_and_the_window_works_on(self):
        pages = {
            # Memory without end before the page has loaded: past the helper's memory bound.
            "an endless script": {NEW_PAGE: b"<body><script>var a = [];"
                                  b"for (;;) a.push(new Array(1 << 20).fill(a.length));"
                                  b"</script></body>"},
            # More pictures than a page may pull in, all from the page's own server.
            "a thousand pictures": {
                NEW_PAGE: b"".join(b'<img src="r%d.png">' % i for i in range(1000)),
                **{f"/programlar/guncelleme/r{i}.png": png(4, 4, (9, 9, 9))
                   for i in range(1000)}},
        }
        for what, replaced in pages.items():
            with self.subTest(what), SampleServer(replaced=replaced) as server, \
                    XSession(window_manager=True, name=f"{self.id()}-{what}") as x:
                program = x.start(PROGRAM)
                main = program.window()
                window = program.window(exclude=[main], timeout=30)
                x.wait_for(lambda: notice_drawn(x, window), timeout=30, what="the notice drawn")
                x.wait_for(lambda: below(program), until=lambda pids: not pids, timeout=5,
                           what="the page helper's processes ended")
                pictures = [path for path in server.paths if path.endswith(".png")]
                self.assertLessEqual(len(pictures), 64)
                window.click(*CLOSE_BUTTON.centre)
                x.wait_for(window.is_visible, until=lambda visible: not visible,
                           what="the window closed by its close button")

    def test_a_helper_that_dies_gives_way_to_the_notice(self):
        with SampleServer(), XSession(window_manager=True, name=self.id()) as x:
            opened = install_zip_handler(x)
            program = x.start(PROGRAM)
            main = program.window()
            window = program.window(exclude=[main], timeout=30)
            wait_for_the_page(x, window)
            os.kill(helper_of(program), signal.SIGKILL)
            x.wait_for(lambda: notice_drawn(x, window), timeout=10, what="the notice drawn")
            x.wait_for(lambda: below(program), until=lambda pids: not pids, timeout=5,
                       what="the helper's processes ended")
            # The download goes on as ever.
            window.click(*DOWNLOAD_BUTTON.centre)
            x.wait_for(lambda: opened.exists(), what="the package opened")

    def test_the_helper_goes_with_the_program(self):
        # Asked to quit, the program ends the helper's group; killed, its helper follows it.
        for how in (signal.SIGTERM, signal.SIGKILL):
            with self.subTest(how.name), SampleServer(), \
                    XSession(window_manager=True, name=f"{self.id()}-{how.name}") as x:
                program = x.start(PROGRAM)
                main = program.window()
                window = program.window(exclude=[main], timeout=30)
                wait_for_the_page(x, window)
                helpers = below(program)
                self.assertTrue(helpers)
                os.kill(program.pid, how)
                program.wait_exit(timeout=5)
                x.wait_for(lambda: [pid for pid in helpers if running(pid)],
                           until=lambda left: not left, timeout=5,
                           what="the helper's processes ended")

    def test_a_quit_signal_with_unwritable_settings_ends_it_without_a_box(self):
        # Both saves fail, the main window's and the update window's check box: each is said on
        # standard error, and nobody is asked.
        with SampleServer(), XSession(window_manager=True, name=self.id()) as x:
            settings = x.config_home / "Velmora" / "Zorvant" / "s2.1.ini"
            settings.mkdir(parents=True)
            program = x.start(PROGRAM)
            main = program.window()
            window = program.window(exclude=[main], timeout=30)
            wait_for_the_page(x, window)
            os.kill(program.pid, signal.SIGTERM)
            self.assertEqual(program.wait_exit(timeout=5), 0, program.describe())
            failure = f"zorvant: Unable to write settings file '{settings}'"
            self.assertEqual(program.log().count(failure), 2, program.log())

    def test_without_the_web_engine_the_page_is_rich_text(self):
        # The helper installed, but its web engine not: the dynamic linker ends it with 127.
        # Or no helper at all.
        missing_engine = "#!/bin/sh\necho 'error while loading shared libraries' >&2\nexit 127\n"
        for what, helper in (("engine missing", missing_engine), ("no helper", None)):
            with self.subTest(what), tempfile.TemporaryDirectory() as folder, SampleServer(), \
                    XSession(window_manager=True, name=f"{self.id()}-{what}") as x:
                program = x.start(program_folder(Path(folder), helper))
                main = program.window()
                window = program.window(exclude=[main], timeout=30)
                # The page's green heading, drawn as rich text.
                x.wait_for(lambda: greenish_pixels(x.screenshot(), page_area(window)),
                           until=lambda count: count > 200, what="the page's heading drawn")
                self.assertFalse(below(program))

    def test_rich_text_keeps_a_thousand_pictures_within_bounds_and_quits_at_once(self):
        pictures = {f"/programlar/guncelleme/r{i}.png": png(4, 4, (9, 9, 9)) for i in range(1000)}
        page = b"<p>Yeni s\xc3\xbcr\xc3\xbcm</p>" + b"".join(
            b'<img src="r%d.png">' % i for i in range(1000))
        with tempfile.TemporaryDirectory() as folder, \
                SampleServer(replaced={NEW_PAGE: page, **pictures}) as server, \
                XSession(window_manager=True, name=self.id()) as x:
            program = x.start(program_folder(Path(folder), None))
            main = program.window()
            threads = thread_count(program)
            window = program.window(exclude=[main], timeout=30)
            most = threads
            deadline = time.monotonic() + 30
            while not notice_drawn(x, window) and time.monotonic() < deadline:
                most = max(most, thread_count(program))
            self.assertTrue(notice_drawn(x, window), "no notice")
            self.assertLessEqual(len([p for p in server.paths if p.endswith(".png")]), 64)
            self.assertLess(most, threads + 5, "a thread per picture")
            os.kill(program.pid, signal.SIGTERM)
            started = time.monotonic()
            self.assertEqual(program.wait_exit(timeout=10), 0)
            self.assertLess(time.monotonic() - started, 1.0)

    def test_without_a_server_the_notice_needs_no_web_engine(self):
        with XSession(window_manager=True, name=self.id()) as x:
            program = x.start(NO_SERVER_PROGRAM)
            main = program.window("zorvant")
            choose_from_menu(x, main, ["Up", "Up", "Up"])  # "Sürüm Kontrol"
            window = program.window("zorvant", exclude=[main])
            self.assertEqual(window.title(), "Sürüm Kontrol")
            page = page_area(window)
            x.wait_for(lambda: x.screenshot().find("#000000", page), what="the notice drawn")
            self.assertFalse(engine_processes(program))
            self.assertFalse(maps_the_engine(program))


if __name__ == "__main__":
    unittest.main()
