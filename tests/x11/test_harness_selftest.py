"""Proves the X11 harness on xmessage (x11-utils), a plain X program on every test machine,
with and without a window manager. If these pass, a failing GUI test is about the program under
test, not about the harness."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xharness import HarnessError, Rect, XSession, find_tool, parse_colour  # noqa: E402

MAGENTA = "#ff00ff"
GREEN = "#00ff00"
# xmessage with a flat magenta face and a green button whose value is the exit code 7.
XMESSAGE_ARGS = [
    "-xrm", f"*background: {MAGENTA}", "-xrm", "*borderWidth: 0",
    "-xrm", f"*Command.background: {GREEN}", "-buttons", "Kapat:7", "-default", "Kapat",
]

# Wide enough that the middle of openbox's title bar is its label, not a button.
WIDE_TEXT = "Merhaba, bu pencere başlık çubuğu için yeterince geniştir"


def start_xmessage(x, position=(200, 150), name="xmessage", text="Merhaba"):
    program = x.start("xmessage", ["-name", name, "-geometry", "+{}+{}".format(*position),
                                   *XMESSAGE_ARGS, text])
    return program, program.window(name)


def button_of(x, window):
    """The green button's box on the screen, found by its colour inside the window."""
    box = x.screenshot().find(GREEN, window.geometry())
    if box is None:
        raise AssertionError(f"no {GREEN} button inside {window} at {window.geometry()}")
    return box


class DesktopChecks:
    """Run once without and once with openbox (the subclasses set WINDOW_MANAGER)."""

    WINDOW_MANAGER = False
    TRAY = False
    ROOT = "#3a6ea5"

    def session(self, **kwargs):
        kwargs.setdefault("window_manager", self.WINDOW_MANAGER)
        kwargs.setdefault("tray", self.TRAY)
        kwargs.setdefault("root_colour", self.ROOT)
        return XSession(name=self.id(), **kwargs)

    def test_window_geometry_matches_where_its_pixels_are(self):
        with self.session() as x:
            _, window = start_xmessage(x, position=(200, 150))
            inner, frame = window.geometry(), window.frame_geometry()
            # A user-given position places the top-level, frame included, there.
            self.assertEqual(frame.position, (200, 150))
            if not self.WINDOW_MANAGER:
                self.assertEqual(inner, frame)
            else:
                self.assertGreater(inner.y, frame.y, "openbox frames xmessage with a title bar")
            shot = x.screenshot()
            magenta, root = parse_colour(MAGENTA), parse_colour(self.ROOT)
            corners = [(inner.x, inner.y), (inner.right - 1, inner.y),
                       (inner.x, inner.bottom - 1), (inner.right - 1, inner.bottom - 1)]
            for corner in corners:
                self.assertEqual(shot.pixel(*corner), magenta, f"window corner {corner}")
            outside = [(frame.x - 1, frame.y), (frame.right, frame.y), (frame.x, frame.y - 1),
                       (frame.x, frame.bottom)]
            for point in outside:
                self.assertEqual(shot.pixel(*point), root, f"desktop next to the window {point}")

    def test_click_on_the_button_closes_the_window(self):
        with self.session() as x:
            program, window = start_xmessage(x)
            x.click(*button_of(x, window).centre)
            self.assertEqual(program.wait_exit(), 7)
            self.assertFalse(window.exists())

    def test_close_asks_the_program_to_close_its_window(self):
        with self.session() as x:
            program, window = start_xmessage(x)
            window.close()
            program.wait_exit()
            self.assertFalse(window.exists())

    def test_return_key_presses_the_default_button(self):
        with self.session() as x:
            program, window = start_xmessage(x)
            window.key("Return")
            self.assertEqual(program.wait_exit(), 7)

    def test_root_colour_shows_where_no_window_is(self):
        with self.session() as x:
            start_xmessage(x, position=(600, 350))
            shot = x.screenshot()
            for point in [(5, 5), (1270, 10), (10, 790), (300, 600)]:
                self.assertEqual(shot.pixel(*point), parse_colour(self.ROOT), f"pixel {point}")
            self.assertEqual(x.root_colour, parse_colour(self.ROOT))

    def test_clipboard_round_trip_is_exact(self):
        texts = ["4,7 KOhm ± %5 ", "Çıkış İğüşöç", "x 0,01 Ohm\n2. satır"]
        with self.session() as x:
            self.assertIsNone(x.clipboard(), "nothing owns the clipboard in a new session")
            for text in texts:
                with self.subTest(text=text):
                    x.set_clipboard(text)
                    self.assertEqual(x.clipboard(), text)
            x.set_clipboard("± ")
            self.assertEqual(x.clipboard_bytes(), b"\xc2\xb1 ")

    def test_stacking_order_follows_raising(self):
        with self.session() as x:
            _, first = start_xmessage(x, position=(200, 150), name="first")
            _, second = start_xmessage(x, position=(260, 180), name="second")
            x.wait_for(lambda: second.is_above(first), what="the newer window to be on top")
            self.assertFalse(first.is_above(second))
            first.activate()
            x.wait_for(lambda: first.is_above(second), what="the raised window to be on top",
                       seen=x.stacking_order)

    def test_window_state_and_type_read_back(self):
        with self.session() as x:
            _, window = start_xmessage(x)
            self.assertEqual(window.window_types(), ())
            xprop = [find_tool("xprop"), "-id", str(window.id), "-f"]
            subprocess.run(xprop + ["_NET_WM_WINDOW_TYPE", "32a", "-set", "_NET_WM_WINDOW_TYPE",
                                    "_NET_WM_WINDOW_TYPE_UTILITY,_NET_WM_WINDOW_TYPE_NORMAL"],
                           env=x.env, check=True)
            x.wait_for(window.window_types, until=lambda types: types == ("UTILITY", "NORMAL"),
                       what="the window type set with xprop")

    def test_program_that_ends_without_a_window_fails_fast_with_its_output(self):
        with self.session() as x:
            program = x.start("sh", ["-c", "echo bozuk ayar >&2; exit 3"], name="broken")
            with self.assertRaises(HarnessError) as caught:
                x.find_window("broken", program=program, timeout=30)
            message = str(caught.exception)
            self.assertTrue(message.startswith("no visible window of class name 'broken'"),
                            f"fails as soon as the program ends, not at the time-out: {message}")
            self.assertIn("exited with code 3", message)
            self.assertIn("bozuk ayar", message)


class WithoutWindowManager(DesktopChecks, unittest.TestCase):
    WINDOW_MANAGER = False

    def test_no_tray_without_a_tray_host(self):
        with self.session() as x:
            self.assertFalse(x.tray_available())

    def test_wm_state_lists_every_atom(self):
        with self.session() as x:
            _, window = start_xmessage(x)
            self.assertEqual(window.wm_state(), frozenset())
            subprocess.run([find_tool("xprop"), "-id", str(window.id), "-f", "_NET_WM_STATE",
                            "32a", "-set", "_NET_WM_STATE",
                            "_NET_WM_STATE_ABOVE,_NET_WM_STATE_SKIP_TASKBAR"], env=x.env,
                           check=True)
            x.wait_for(window.wm_state, until=lambda s: s == {"ABOVE", "SKIP_TASKBAR"},
                       what="the state set with xprop")


class WithOpenbox(DesktopChecks, unittest.TestCase):
    WINDOW_MANAGER = True
    TRAY = True
    ROOT = "#204a87"

    def test_tray_is_available_with_trayer(self):
        with self.session() as x:
            self.assertTrue(x.tray_available())

    def test_double_click_on_the_title_bar_maximises(self):
        with self.session() as x:
            _, window = start_xmessage(x, text=WIDE_TEXT)
            frame = window.frame_geometry()
            left, right, top, bottom = window.frame_extents()
            self.assertGreater(top, 5, "openbox draws a title bar above xmessage")
            x.double_click(frame.centre[0], frame.y + top // 2)
            x.wait_for(window.wm_state,
                       until=lambda s: {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"} <= s,
                       what="openbox to maximise the window")
            x.wait_for(lambda: window.frame_geometry().width, until=lambda w: w == 1280,
                       what="the maximised frame to span the screen")

    def test_dragging_the_title_bar_moves_the_window(self):
        with self.session() as x:
            _, window = start_xmessage(x, position=(300, 200), text=WIDE_TEXT)
            before = window.frame_geometry()
            grip = (before.centre[0], before.y + window.frame_extents()[2] // 2)
            x.drag(grip, (grip[0] + 150, grip[1] + 90))
            after = x.wait_for(window.frame_geometry,
                               until=lambda g: g.position != before.position,
                               what="the window to move")
            self.assertEqual(after, Rect(before.x + 150, before.y + 90, before.width,
                                         before.height))

    def test_right_click_on_the_desktop_opens_a_menu_and_escape_closes_it(self):
        with self.session() as x:
            probe = (650, 410)  # just below and right of the click, inside the menu
            self.assertEqual(x.pixel(*probe), parse_colour(self.ROOT))
            x.right_click(640, 400)
            x.wait_for_pixel(*probe, self.ROOT, equal=False)
            x.key("Escape")
            x.wait_for_pixel(*probe, self.ROOT)


class SessionLifecycle(unittest.TestCase):
    def test_programs_get_a_private_home_and_the_chosen_locale(self):
        probe = ('echo "HOME=$HOME"; echo "CONFIG=$XDG_CONFIG_HOME"; echo "LC_ALL=$LC_ALL"; '
                 'echo "LANG=$LANG"; echo "DISPLAY=$DISPLAY"; echo "EXTRA=$ZORVANT_EXTRA"; '
                 'echo "BUS=${DBUS_SESSION_BUS_ADDRESS-unset}"; '
                 'echo "RUNTIME=$(stat -c %a "$XDG_RUNTIME_DIR")"')
        cases = [({}, "tr_TR.UTF-8"), ({"locale": "en_US.UTF-8"}, "en_US.UTF-8")]
        for options, locale in cases:
            with self.subTest(locale=locale):
                with XSession(name=self.id(), **options) as x:
                    program = x.start("sh", ["-c", probe], name="env",
                                      env_extra={"ZORVANT_EXTRA": "1",
                                                 "DBUS_SESSION_BUS_ADDRESS": None})
                    self.assertEqual(program.wait_exit(), 0)
                    seen = dict(line.split("=", 1) for line in program.log().splitlines())
                    root = x.root
                self.assertTrue(seen["HOME"].startswith(str(root)))
                self.assertNotEqual(seen["HOME"], os.environ.get("HOME"))
                self.assertTrue(seen["CONFIG"].startswith(seen["HOME"]))
                self.assertEqual(seen["RUNTIME"], "700")
                self.assertEqual((seen["LC_ALL"], seen["LANG"]), (locale, locale))
                self.assertEqual(seen["DISPLAY"], x.display)
                self.assertEqual(seen["EXTRA"], "1")
                self.assertEqual(seen["BUS"], "unset")
                self.assertFalse(root.exists(), "the session's files are removed at the end")

    def test_failed_block_keeps_a_screenshot_and_leaves_no_process(self):
        with tempfile.TemporaryDirectory() as failure_dir:
            session = XSession(window_manager=True, tray=True, name="deliberate failure",
                               failure_dir=failure_dir)
            with self.assertRaises(RuntimeError) as caught:
                with session as x:
                    start_xmessage(x)
                    # A program that forks a child into a session of its own, out of its group.
                    x.start("sh", ["-c", "setsid sleep 300 & exec sleep 300"], name="forker")
                    x.wait_for(lambda: len(x.session_processes()),
                               until=lambda count: count >= 6,  # Xvfb, openbox, trayer, 3 more
                               what="every process of the session to be running")
                    display = x.display
                    raise RuntimeError("deliberate")
            shot = Path(failure_dir) / "deliberate_failure.png"
            self.assertIn(str(shot), "\n".join(getattr(caught.exception, "__notes__", [])))
            with open(shot, "rb") as png:
                header = png.read(24)
        self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(struct.unpack(">II", header[16:24]), (1280, 800))
        self.assertEqual(session.session_processes(), [])
        self.assertFalse(os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"))
        self.assertFalse(session.root.exists())

    def test_wait_for_says_what_it_waited_for_and_what_it_saw(self):
        with XSession(name=self.id()) as x:
            with self.assertRaises(HarnessError) as caught:
                x.wait_for(lambda: 41, until=lambda value: value == 42, timeout=0.2,
                           what="the answer")
        self.assertIn("waiting for the answer", str(caught.exception))
        self.assertIn("last seen: 41", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
