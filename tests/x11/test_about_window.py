"""The about window of the real program on a real X server: centred, seen only as its panel and
OK button with and without a window manager, clicks passing through around them, the links'
hover colours, OK and Escape closing it. (The help command: test_help_command.py.)"""

import os
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xharness import Rect, XSession, parse_colour  # noqa: E402

BUILD = Path(os.environ.get("ZORVANT_BUILD_DIR", "build")).resolve()
ZORVANT = BUILD / "zorvant"
KEY_COLOUR = parse_colour("#f0f0f0")
ORANGE = parse_colour("#ff9b37")
GREEN = "#00ff00"
SIZE = (309, 347)
ON_A_BAND = (144, 46)
# Relative to the about window: below the panel left of OK, on the panel, the "TR" and "INT"
# labels, the OK button.
UNDER_THE_PANEL = (60, 330)
ON_THE_PANEL = (150, 300)
TR = Rect(249, 189, 15, 15)
INT = Rect(274, 189, 18, 15)
OK = (278, 329)


def device(value, scale):
    """A length in the screen's pixels at Qt's scale factor, rounded as Qt rounds it."""
    return int(value * scale + 0.5)


def choose_from_menu(x, window, keys, scale=1.0):
    """Opens the popup menu on a band and picks an item with the keyboard."""
    window.right_click(device(ON_A_BAND[0], scale), device(ON_A_BAND[1], scale))
    origin = window.geometry().position
    x.wait_for_pixel(origin[0] + device(ON_A_BAND[0] + 40, scale), origin[1] + device(120, scale),
                     x.root_colour, equal=False)
    x.key(*keys, "Return")


def open_about(x, scale=1.0):
    """The program started (at Qt's scale factor `scale`) and its about window opened."""
    program = x.start(ZORVANT, env_extra={"QT_SCALE_FACTOR": str(scale)} if scale != 1 else None)
    main = program.window("zorvant")
    choose_from_menu(x, main, ["Up", "Up"], scale)  # "Hakkında", above "Çıkış"
    about = x.find_window("zorvant", exclude=[main], program=program)
    size = (device(SIZE[0], scale), device(SIZE[1], scale))
    x.wait_for(lambda: about.geometry().size, lambda seen: seen == size,
               what="the about window at its size")
    return program, main, about


def inside(window, rect):
    origin = window.geometry()
    return Rect(origin.x + rect.x, origin.y + rect.y, rect.width, rect.height)


class AboutWindowOnTheDesktop(unittest.TestCase):
    def session(self, **options):
        options.setdefault("window_manager", True)
        return XSession(name=self.id(), **options)

    def check_centred_and_cut_to_its_panel(self, x, about):
        geometry = about.geometry()
        width, height = x.screen_size
        self.assertEqual(geometry.position, ((width - SIZE[0]) // 2, (height - SIZE[1]) // 2))
        shot = x.screenshot()
        self.assertEqual(shot.count(KEY_COLOUR, geometry), 0, "key colour left visible")
        self.assertEqual(shot.pixel(geometry.x + UNDER_THE_PANEL[0],
                                    geometry.y + UNDER_THE_PANEL[1]), x.root_colour)
        self.assertNotEqual(shot.pixel(geometry.x + ON_THE_PANEL[0],
                                       geometry.y + ON_THE_PANEL[1]), x.root_colour)

    def test_centred_see_through_and_click_through_around_the_panel(self):
        with self.session() as x:
            program, main, about = open_about(x)
            self.assertIn("ABOVE", about.wm_state())
            self.check_centred_and_cut_to_its_panel(x, about)

            # Another program's window under the strip below the panel: it shows there and
            # takes the click.
            geometry = about.geometry()
            other = x.start("xmessage", ["-name", "below", "-geometry",
                                         f"+{geometry.x}+{geometry.y + 270}", "-xrm",
                                         f"*Command.background: {GREEN}", "-buttons", "Kapat:7",
                                         "Merhaba"])
            below = other.window("below")
            x.wait_for(lambda: about.is_above(below), what="the about window above the other")
            strip = Rect(geometry.x, geometry.y + 314, 247, 33)
            button = x.wait_for(lambda: x.screenshot().find(GREEN, strip),
                                what="the other window's button seen below the panel")
            x.click(*button.centre)
            self.assertEqual(other.wait_exit(), 7)
            self.assertTrue(about.is_visible())

    def test_labels_turn_orange_under_the_pointer_and_ok_closes(self):
        with self.session() as x:
            program, main, about = open_about(x)
            labels = {"TR": TR, "INT": INT}
            for name, rect in labels.items():
                about.move_pointer(*rect.centre)
                for other_name, other_rect in labels.items():
                    wanted = other_name == name
                    x.wait_for(lambda: x.screenshot().count(ORANGE, inside(about, other_rect)) > 0,
                               lambda orange: orange == wanted,
                               what=f"{other_name} {'orange' if wanted else 'black'} "
                                    f"with the pointer over {name}")
            about.move_pointer(*ON_THE_PANEL)
            x.wait_for(lambda: x.screenshot().count(ORANGE, about.geometry()), lambda n: n == 0,
                       what="both labels black again")

            about.click(*OK)
            x.wait_for(about.is_visible, lambda visible: not visible, what="the window closed")
            self.assertTrue(program.running)
            # Shown again from the menu (Qt may give it a new X window), Escape closes it too.
            choose_from_menu(x, main, ["Up", "Up"])
            about = x.find_window("zorvant", exclude=[main], program=program)
            x.key("Escape")
            x.wait_for(about.is_visible, lambda visible: not visible,
                       what="the window closed by Escape")

    def test_without_window_manager_only_the_panel_and_ok_are_seen(self):
        with self.session(window_manager=False) as x:
            program, main, about = open_about(x)
            self.check_centred_and_cut_to_its_panel(x, about)
            about.click(*OK)
            x.wait_for(about.is_visible, lambda visible: not visible, what="the window closed")


class AboutWindowScaled(unittest.TestCase):
    """At Qt's scale factors the window is drawn in more pixels than its shape is given in:
    still no pixel of the key colour may be seen, along the panel's edges least of all."""

    def test_no_key_colour_on_the_visible_shape(self):
        for scale in (2, 1.5):
            with self.subTest(scale=scale), XSession(window_manager=True,
                                                     name=f"{self.id()}-{scale}") as x:
                program, main, about = open_about(x, scale)
                geometry = about.geometry()
                # The shape is set: the desktop shows below the panel, the panel is seen.
                x.wait_for_pixel(geometry.x + device(UNDER_THE_PANEL[0], scale),
                                 geometry.y + device(UNDER_THE_PANEL[1], scale), x.root_colour)
                shot = x.screenshot()
                self.assertNotEqual(shot.pixel(geometry.x + device(ON_THE_PANEL[0], scale),
                                               geometry.y + device(ON_THE_PANEL[1], scale)),
                                    x.root_colour)
                self.assertEqual(shot.count(KEY_COLOUR, geometry), 0, f"key colour at {scale}x")


if __name__ == "__main__":
    unittest.main()
