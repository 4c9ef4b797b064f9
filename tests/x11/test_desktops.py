"""The main window on other desktops than openbox alone: under a compositing manager over any
wallpaper, on scaled screens, and under Weston, a Wayland compositor, both through its XWayland
and as a Wayland client of its own."""

import os
import signal
import sys
import time
import unittest
from collections import Counter
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xharness import Rect, SessionPerClass, XSession, parse_colour  # noqa: E402

BUILD = Path(os.environ.get("ZORVANT_BUILD_DIR", "build"))
ZORVANT = BUILD / "zorvant"
MAIN_KEY_COLOUR = parse_colour("#c0dcc0")
ABOUT_KEY_COLOUR = parse_colour("#f0f0f0")
# The second band's fill at the start (brown, "1"), which the tolerance band (brown, "%1") has
# too: the box of that colour begins at the second band, 75,18 in the window.
BROWN = parse_colour("#8c5319")
SECOND_BAND_AT = (75, 18)
# Relative to the window: the left lead, a band, a point nothing is drawn on, and the boxes
# that the readout's text and the colour name's text ("K.Rengi", over the second band) fill at
# the start.
ON_THE_LEFT_LEAD = (20, 48)
ON_A_BAND = (144, 46)
UNDRAWN = (380, 150)
READOUT_TEXT = Rect(30, 76, 88, 12)
COLOUR_NAME_TEXT = Rect(80, 2, 36, 11)
# What reads as legible text: the contrast ratio of WCAG 2 for normal text.
LEGIBLE = 4.5
WALLPAPERS = ("#000000", "#14385b", "#808080", "#ffffff")


def store_settings(x, text):
    path = x.config_home / "Velmora" / "Zorvant" / "s2.1.ini"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    return path


def luminance(colour):
    """Relative luminance of an sRGB colour (WCAG 2)."""
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(c) for c in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def text_contrast(shot, box):
    """The contrast between a text and what lies right around it, in a box inside the text: the
    darkest pixel (the text's own colour, black) against the box's commonest colour (the text's
    plate, or the wallpaper where it has none)."""
    counts = Counter(shot.pixel(x, y) for y in range(box.y, box.bottom)
                     for x in range(box.x, box.right))
    ground = counts.most_common(1)[0][0]
    ink = min(counts, key=luminance)
    lighter, darker = sorted((luminance(ground), luminance(ink)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def moved(box, origin):
    return Rect(box.x + origin[0], box.y + origin[1], box.width, box.height)


def at(origin, point):
    return (origin[0] + point[0], origin[1] + point[1])


class OnACompositedDesktop(unittest.TestCase):
    def test_the_texts_are_legible_on_any_wallpaper(self):
        with XSession(window_manager=True, compositing_manager=True, name=self.id()) as x:
            x.set_wallpaper(WALLPAPERS[0])
            store_settings(x, "Sol=100\nUst=100\n")
            program = x.start(ZORVANT)
            window = program.window()
            origin = window.geometry().position
            x.wait_for(lambda: x.screenshot().pixel(*at(origin, ON_A_BAND)),
                       lambda seen: seen != x.root_colour, what="the bands drawn")
            for wallpaper in WALLPAPERS:
                with self.subTest(wallpaper=wallpaper):
                    x.set_wallpaper(wallpaper)
                    shot = x.wait_for(x.screenshot,
                                      lambda s: s.pixel(*at(origin, UNDRAWN)) == x.root_colour,
                                      what=f"the wallpaper {wallpaper} seen through the window")
                    self.assertEqual(shot.count(MAIN_KEY_COLOUR, window.geometry()), 0)
                    for name, box in (("readout", READOUT_TEXT),
                                      ("colour name", COLOUR_NAME_TEXT)):
                        self.assertGreaterEqual(text_contrast(shot, moved(box, origin)), LEGIBLE,
                                                f"the {name} on {wallpaper}")

    def test_the_window_takes_the_look_of_a_compositing_manager_that_starts_and_stops(self):
        with XSession(window_manager=True, root_colour=None, name=self.id()) as x:
            x.set_wallpaper("#14385b")
            store_settings(x, "Sol=100\nUst=100\n")
            program = x.start(ZORVANT)
            window = program.window()
            area = window.geometry()
            time.sleep(0.5)  # settled at its place and shaped
            keyed = x.screenshot()
            self.assertLess(text_contrast(keyed, moved(READOUT_TEXT, area.position)), LEGIBLE,
                            "the colour-key look has no plates")

            manager = x.start_compositing_manager()
            blended = x.wait_for(
                x.screenshot, lambda s: text_contrast(s, moved(READOUT_TEXT, area.position)) >=
                LEGIBLE, what="the window drawn anew, translucent, its readout on a plate")
            self.assertEqual(blended.pixel(*at(area.position, UNDRAWN)), x.root_colour)
            made_anew = program.window()
            self.assertEqual(made_anew.geometry(), area, "made anew where it stood")
            self.assertIn("ABOVE", made_anew.wm_state())
            self.assertIn("SKIP_TASKBAR", made_anew.wm_state())

            manager.stop()
            x.wait_for(lambda: pixels(x.screenshot(), area) == pixels(keyed, area),
                       what="the colour-key look as it was at the start")


    def test_the_about_window_has_smooth_round_corners(self):
        with XSession(window_manager=True, compositing_manager=True, name=self.id()) as x:
            x.set_wallpaper("#14385b")
            program = x.start(ZORVANT)
            window = program.window()
            window.right_click(*ON_A_BAND)
            time.sleep(0.5)
            x.key("Up", "Up", "Return")  # "Hakkında"
            about = program.window(exclude=[window]).geometry()
            shot = x.wait_for(x.screenshot, lambda s: s.pixel(*about.centre) != x.root_colour,
                              what="the about window drawn")
            self.assertEqual(shot.count(ABOUT_KEY_COLOUR, about), 0)
            self.assertEqual(shot.pixel(about.x, about.y), x.root_colour, "outside the corner")
            # Along the rounded corner's edge, pixels blend the panel's rim with the desktop.
            rim = shot.pixel(about.centre[0], about.y)
            corner = [shot.pixel(px, py) for py in range(about.y, about.y + 10)
                      for px in range(about.x, about.x + 10)]
            self.assertGreaterEqual(sum(blend_of(colour, x.root_colour, rim)
                                        for colour in corner), 3, "a corner without antialiasing")
            x.key("Escape")


def blend_of(colour, one, other):
    """Whether the colour lies between two others, as an antialiased edge pixel does."""
    shares = [(c - a) / (b - a) for c, a, b in zip(colour, one, other) if abs(b - a) > 20]
    return (bool(shares) and all(0.1 < share < 0.9 for share in shares)
            and max(shares) - min(shares) < 0.2)


def pixels(shot, region):
    return b"".join(shot.rgb[(y * shot.width + region.x) * 3:(y * shot.width + region.right) * 3]
                    for y in range(region.y, region.bottom))


class AtAScale(unittest.TestCase):
    def test_no_glyph_of_the_readout_touches_another(self):
        # Each letter of the readout stands apart from the next at every scale: as many runs of
        # inked columns as the readout has letters.
        with XSession(window_manager=True, root_colour="#ffffff", name=self.id()) as x:
            for scale in ("1", "1.5", "2"):
                program = x.start(ZORVANT, env_extra={"QT_SCALE_FACTOR": scale})
                window = program.window()
                for value in (None, "4K7J", "1M5"):
                    with self.subTest(scale=scale, value=value):
                        if value is not None:
                            x.set_clipboard(value)
                            window.key("ctrl+v")
                        readout = copied_readout_settled(x, window)
                        self.assertEqual(inked_runs(x.screenshot(), window, float(scale)),
                                         len(readout.replace(" ", "")), readout)
                program.stop()


def copied_readout_settled(x, window):
    """The readout once the bands have stopped: the same line copied twice, half a second
    apart."""
    def copied():
        window.key("ctrl+c")
        return x.clipboard()
    last = None
    while True:
        time.sleep(0.5)
        now = x.wait_for(copied)
        if now == last:
            return now
        last = now


def inked_runs(shot, window, scale):
    """Runs of columns with dark pixels in the readout's line (below the bands), left to right."""
    area = window.geometry()
    top, bottom = area.y + round(76 * scale), area.y + round(90 * scale)
    runs, inside = 0, False
    for x in range(area.x, area.right):
        inked = any(sum(shot.pixel(x, y)) < 300 for y in range(top, bottom))
        runs += inked and not inside
        inside = inked
    return runs


class UnderWeston(SessionPerClass, unittest.TestCase):
    """Weston nested in the session's display; one session for both ways of running there."""

    session_options = {"root_colour": "#808080"}

    @classmethod
    def set_up_session(cls):
        cls.weston = cls.x.start_weston()

    def start(self, native):
        """Starts the program under Weston and returns it and its window's top-left corner, found
        on the screen by its bands."""
        settings = store_settings(self.x, "Sol=100\nUst=100\n")
        program = self.x.start(ZORVANT, env_extra=self.weston.environment(native))
        origin = self.x.wait_for(lambda: self.resistor_at(), what="the resistor under Weston",
                                 seen=program.describe)
        return program, origin, settings

    def resistor_at(self):
        box = self.weston.screenshot().find(BROWN, self.weston.output)
        return (box.x - SECOND_BAND_AT[0], box.y - SECOND_BAND_AT[1]) if box else None

    def check_drawn_on_the_desktop(self, origin):
        # No key colour and no black rectangle around the resistor: the window shows Weston's
        # background where nothing is drawn, and its readout is legible on it.
        shot = self.weston.screenshot()
        window = Rect(*origin, 421, 183)
        self.assertEqual(shot.count(MAIN_KEY_COLOUR, window), 0)
        below = Rect(origin[0], origin[1] + 95, 421, 88)  # under the readout
        self.assertEqual(shot.count(self.weston.background, below), below.width * below.height)
        self.assertEqual(shot.pixel(*at(origin, UNDRAWN)), self.weston.background)
        self.assertGreaterEqual(text_contrast(shot, moved(READOUT_TEXT, origin)), LEGIBLE)

    def check_menu_opens(self, origin):
        # Somewhere below and right of the band: under Weston's XWayland, where Weston and the X
        # server disagree on where the window stands, the menu opens that far from the pointer.
        band = at(origin, ON_A_BAND)
        below = Rect(band[0], band[1] + 20, 400, 300)
        before = pixels(self.weston.screenshot(), below)
        self.weston.click(*band, button=3)
        self.x.wait_for(lambda: pixels(self.weston.screenshot(), below) != before,
                        what="the popup menu open")
        return below, before

    def test_under_its_xwayland(self):
        program, origin, _ = self.start(native=False)
        self.check_drawn_on_the_desktop(origin)
        self.check_menu_opens(origin)
        program.stop()

    def test_natively_on_its_wayland_socket(self):
        program, origin, settings = self.start(native=True)
        self.check_drawn_on_the_desktop(origin)
        # The compositor moves the window, asked by the press on a lead.
        self.weston.drag(at(origin, ON_THE_LEFT_LEAD), at(origin, (ON_THE_LEFT_LEAD[0] + 200,
                                                                   ON_THE_LEFT_LEAD[1] + 150)))
        origin = self.x.wait_for(self.resistor_at,
                                 lambda seen: seen == (origin[0] + 200, origin[1] + 150),
                                 what="the window dragged by 200,150")
        below, before = self.check_menu_opens(origin)
        # A click outside closes it.
        self.weston.click(self.weston.output.right - 20, self.weston.output.bottom - 20)
        self.x.wait_for(lambda: pixels(self.weston.screenshot(), below) == before,
                        what="the popup menu closed")
        # A Wayland client never learns its place: the one stored stays.
        os.kill(program.pid, signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        lines = settings.read_text().splitlines()
        self.assertIn("Sol=100", lines)
        self.assertIn("Ust=100", lines)
        self.assertIn("Surum=2.1", lines)


if __name__ == "__main__":
    unittest.main()
