"""The update service on a real X server: the program built against a loopback update server
starts with "Guncelle" true, finds a newer release, shows the update window with the server's
page (web engine, picture included) and downloads and opens the package."""

import os
import shutil
import sys
import threading
import unittest
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xharness import Rect, XSession  # noqa: E402

BUILD = Path(os.environ.get("ZORVANT_BUILD_DIR", "build"))
PROGRAM = BUILD / "zorvant_update_demo"
PORT = int(os.environ.get("ZORVANT_DEMO_UPDATE_PORT", "47631"))
SAMPLE_SERVER = Path(__file__).resolve().parents[2] / "demo" / "update-server"
PAGE_BACKGROUND = "#fff4d6"  # the new-release page's background
WEB_VIEW = Rect(0, 0, 350, 353)  # relative to the window
DOWNLOAD_BUTTON = Rect(250, 359, 50, 32)


class SampleServer:
    """The sample server folder on the loopback port, as a static server; it notes the paths
    asked for."""

    def __init__(self):
        self.paths = []
        server = self

        class Handler(SimpleHTTPRequestHandler):
            def log_message(self, format, *args):
                server.paths.append(self.path)

        self.httpd = ThreadingHTTPServer(("127.0.0.1", PORT),
                                         partial(Handler, directory=str(SAMPLE_SERVER)))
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

            page = Rect(geometry.x + WEB_VIEW.x, geometry.y + WEB_VIEW.y, WEB_VIEW.width,
                        WEB_VIEW.height)
            x.wait_for(lambda: x.screenshot().count(PAGE_BACKGROUND, page),
                       until=lambda count: count > 20000, timeout=60,
                       what="the new-release page painted in the web view")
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
            self.assertTrue(program.running)


if __name__ == "__main__":
    unittest.main()
