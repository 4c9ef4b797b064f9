"""The program's shell on a real X server when its surroundings fail it: a quit signal while the
settings cannot be written ends the program without waiting on a box and says why on standard
error; a quit signal while a release check waits for a server that holds it up ends the program
at once, and the connection with it; without a runtime folder one copy still runs per display,
and nothing is put in the root folder."""

import os
import signal
import socket
import sys
import threading
import time
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xharness import XSession  # noqa: E402

BUILD = Path(os.environ.get("ZORVANT_BUILD_DIR", "build"))
ZORVANT = BUILD / "zorvant"
UPDATE_DEMO = BUILD / "zorvant_update_demo"
PORT = int(os.environ.get("ZORVANT_DEMO_UPDATE_PORT", "47631"))
SETTINGS = Path("Velmora") / "Zorvant" / "s2.1.ini"


class EndlessHeaderServer:
    """A server on the update port that answers a request with a header line that never ends,
    in pieces with a pause between them; it notes when the request came and when the client
    closed."""

    def __init__(self, piece, pause):
        self.piece, self.pause = piece, pause
        self.listener = socket.create_server(("127.0.0.1", PORT))
        self.asked = threading.Event()
        self.closed = threading.Event()
        self.thread = threading.Thread(target=self.serve, daemon=True)

    def serve(self):
        try:
            connection, _ = self.listener.accept()
        except OSError:
            return
        with connection:
            connection.recv(4096)
            self.asked.set()
            try:
                connection.sendall(b"HTTP/1.1 200 OK\r\nX-Fill: ")
                while True:
                    connection.sendall(self.piece)
                    time.sleep(self.pause)
            except OSError:
                self.closed.set()

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.listener.close()


class ShellWhenItsSurroundingsFail(unittest.TestCase):
    def test_a_quit_signal_with_unwritable_settings_ends_it_without_a_box(self):
        cases = {
            "a folder in its place": lambda path: path.mkdir(),
            "a pipe in its place": lambda path: os.mkfifo(path),
            "a file beyond its bound": lambda path: path.write_bytes(b";" * 70_000 + b"\n"),
        }
        reasons = {
            "a folder in its place": "it is not a regular file",
            "a pipe in its place": "it is not a regular file",
            "a file beyond its bound": "it is larger than 64 KiB and is left as it is",
        }
        for name, block in cases.items():
            for number in (signal.SIGTERM, signal.SIGHUP):
                with self.subTest(settings=name, signal=number.name), \
                        XSession(window_manager=True, name=self.id()) as x:
                    path = x.config_home / SETTINGS
                    path.parent.mkdir(parents=True)
                    block(path)
                    before = path.read_bytes() if path.is_file() else None
                    program = x.start(ZORVANT)
                    program.window()
                    os.kill(program.pid, number)
                    # Ended by itself, with nobody to answer a box.
                    self.assertEqual(program.wait_exit(timeout=5), 0, program.describe())
                    self.assertIn(f"zorvant: Unable to write settings file '{path}': "
                                  f"{reasons[name]}", program.log())
                    if before is not None:
                        self.assertEqual(path.read_bytes(), before)

    def test_a_quit_signal_during_a_held_up_release_check_ends_it_at_once(self):
        # A header line trickled (the check waits) and one sent as fast as it goes (the check
        # ends at its bound, or reads on).
        for piece, pause in ((b"x", 0.05), (b"x" * 65536, 0.0)):
            with self.subTest(piece=len(piece)), EndlessHeaderServer(piece, pause) as server, \
                    XSession(window_manager=True, name=self.id()) as x:
                program = x.start(UPDATE_DEMO)
                program.window()
                self.assertTrue(server.asked.wait(10), "the quiet check asked the server")
                time.sleep(1)
                os.kill(program.pid, signal.SIGTERM)
                # Long before the request's own bound of 15 s.
                self.assertEqual(program.wait_exit(timeout=3), 0, program.describe())
                self.assertTrue(server.closed.wait(3), "the connection closed")
                self.assertIn("Sol=", (x.config_home / SETTINGS).read_text())

    def test_without_a_runtime_folder_one_copy_runs_per_display(self):
        with XSession(window_manager=True, name=self.id(),
                      env_extra={"XDG_RUNTIME_DIR": None}) as x:
            # The runtime folder Qt would fall back on, made first by someone else.
            taken = Path(x.env["TMPDIR"]) / f"runtime-{os.environ.get('USER', 'root')}"
            taken.mkdir(mode=0o700)
            if os.geteuid() == 0:
                os.chown(taken, 65534, 65534)
            roots_before = set(os.listdir("/"))
            program = x.start(ZORVANT)
            window = program.window()
            second = x.start(ZORVANT, name="second zorvant")
            self.assertEqual(second.wait_exit(), 0, second.describe())
            self.assertTrue(program.running)
            self.assertTrue(window.is_visible())
            put_in_root = {name for name in set(os.listdir("/")) - roots_before
                           if name.startswith("zorvant")}
            for name in put_in_root:  # by a program that failed the test: not left there
                os.remove(Path("/") / name)
            self.assertFalse(put_in_root)
            folder = Path(x.env["XDG_CACHE_HOME"]) / "Velmora" / "Zorvant"
            self.assertEqual(folder.stat().st_mode & 0o777, 0o700)
            self.assertTrue(any(name.endswith(".socket") for name in os.listdir(folder)))


if __name__ == "__main__":
    unittest.main()
