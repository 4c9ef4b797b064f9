"""The main window on a real X server: a shaped, always-on-top window without a taskbar entry,
dragged by its leads, with its popup menu, tray icon, clipboard (both ways) and settings."""

import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xharness import XSession, find_tool, parse_colour  # noqa: E402

BUILD = Path(os.environ.get("ZORVANT_BUILD_DIR", "build"))
ZORVANT = BUILD / "zorvant"
KEY_COLOUR = parse_colour("#c0dcc0")
GREEN = "#00ff00"
# A point on the multiplier band and one on the left lead, relative to the window.
ON_A_BAND = (144, 46)
ON_THE_LEFT_LEAD = (20, 48)
# Below the bands, right of the readout: nothing is drawn there.
UNDRAWN = (380, 150)
# In the bottom click zone of the multiplier band: a click there steps the band on.
MULTIPLIER_BOTTOM = (144, 68)
ON_THE_FIRST_DIGIT = (52, 46)


def settings_file(x):
    return x.config_home / "Velmora" / "Zorvant" / "s2.1.ini"


def store_settings(x, text):
    settings_file(x).parent.mkdir(parents=True, exist_ok=True)
    settings_file(x).write_text(text)


def start_zorvant(x):
    program = x.start(ZORVANT)
    return program, program.window("zorvant")


def start_hidden_in_the_tray(x):
    """Starts the program at 100,80 and hides it with a double-click on its icon in an XEmbed
    tray (XSession(tray=True)); returns the program, its window and the icon."""
    store_settings(x, "Sol=100\nUst=80\n")
    program, window = start_zorvant(x)
    icon = x.find_tray_icon("zorvant", program=program)
    icon.double_click(11, 11)
    x.wait_for(window.is_visible, lambda v: not v, what="the window hidden")
    return program, window, icon


def wm_state(window):
    """The window's ICCCM state as the window manager set it: "Normal", "Iconic", or None."""
    value = window.prop("WM_STATE") or ""
    for state in ("Normal", "Iconic", "Withdrawn"):
        if f"window state: {state}" in value:
            return state
    return None


def minimise(x, window):
    """Minimises the window as a window manager's key would (openbox iconifies it)."""
    x._xdotool("windowminimize", str(window.id))
    x.wait_for(lambda: wm_state(window), lambda state: state == "Iconic",
               what="the window minimised")


def copied_readout(x):
    """The readout, copied with Ctrl+C on whatever window has the keyboard now."""
    x.key("ctrl+c")
    return x.clipboard()


def tray_menu_labels(x):
    """The labels of the menu the program's StatusNotifierItem offers (DBusMenu), in order."""
    service = x.status_notifier_items()[0].partition("/")[0]
    reply = x.dbus_send("--print-reply", f"--dest={service}", "/StatusNotifierItem",
                        "org.freedesktop.DBus.Properties.Get", "string:org.kde.StatusNotifierItem",
                        "string:Menu")
    menu = re.search(r'object path "([^"]+)"', reply).group(1)
    layout = x.dbus_send("--print-reply", f"--dest={service}", menu,
                         "com.canonical.dbusmenu.GetLayout", "int32:0", "int32:-1", "array:string:")
    return re.findall(r'string "label"\s+variant\s+string "([^"]*)"', layout)


def pixels_in(shot, region):
    """The screenshot's pixels in the region, row by row."""
    return b"".join(shot.rgb[(y * shot.width + region.x) * 3:(y * shot.width + region.right) * 3]
                    for y in range(region.y, region.bottom))


def program_processes(x, name):
    """The session's processes that run the executable of this name."""
    found = []
    for pid in x.session_processes():
        try:
            if os.path.basename(os.readlink(f"/proc/{pid}/exe")) == name:
                found.append(pid)
        except OSError:
            continue
    return found


def choose_from_menu(x, window, keys):
    """Opens the popup menu on a band and picks an item with the keyboard."""
    window.right_click(*ON_A_BAND)
    origin = window.geometry().position
    menu_point = (origin[0] + ON_A_BAND[0] + 40, origin[1] + 120)
    x.wait_for_pixel(*menu_point, x.root_colour, equal=False)
    x.key(*keys, "Return")


class MainWindowOnTheDesktop(unittest.TestCase):
    def session(self, **options):
        options.setdefault("window_manager", True)
        return XSession(name=self.id(), **options)

    def test_floats_above_others_off_the_taskbar_and_is_cut_to_its_drawing(self):
        with self.session() as x:
            program, window = start_zorvant(x)
            geometry = window.geometry()
            self.assertEqual(geometry.size, (421, 183))
            self.assertEqual(geometry.position, (0, 0))  # first start: no settings yet
            state = window.wm_state()
            for wanted in ("ABOVE", "SKIP_TASKBAR"):
                self.assertIn(wanted, state)

            shot = x.screenshot()
            self.assertEqual(shot.count(KEY_COLOUR, geometry), 0, "key colour left visible")
            self.assertEqual(shot.pixel(*UNDRAWN), x.root_colour)
            self.assertNotEqual(shot.pixel(*ON_A_BAND), x.root_colour)

            # Another window under the see-through part: it shows, and it takes the click.
            other = x.start("xmessage", ["-name", "below", "-geometry", "+300+120", "-xrm",
                                         f"*Command.background: {GREEN}", "-buttons", "Kapat:7",
                                         "Merhaba"])
            below = other.window("below")
            x.wait_for(lambda: window.is_above(below), what="the main window above the other")
            button = x.wait_for(lambda: x.screenshot().find(GREEN, geometry),
                                what="the other window's button seen through the main window")
            x.click(*button.centre)
            self.assertEqual(other.wait_exit(), 7)

    def test_leads_drag_the_window_and_exit_keeps_its_place(self):
        with self.session() as x:
            program, window = start_zorvant(x)
            window.drag(ON_THE_LEFT_LEAD, (ON_THE_LEFT_LEAD[0] + 200, ON_THE_LEFT_LEAD[1] + 150))
            x.wait_for(lambda: window.geometry().position, lambda p: p == (200, 150),
                       what="the window dragged to 200,150")

            choose_from_menu(x, window, ["Up"])  # the last item: "Çıkış"
            self.assertEqual(program.wait_exit(), 0)
            text = settings_file(x).read_text()
            for line in ("Surum=2.1", "SonGncl=01.02.2009", "Dil=1055", "Sol=200", "Ust=150"):
                self.assertIn(line, text.splitlines())

            program, window = start_zorvant(x)
            x.wait_for(lambda: window.geometry().position, lambda p: p == (200, 150),
                       what="the window back at 200,150")

    def test_logout_and_the_like_close_it_as_its_exit_command_does(self):
        # What a session sends at logout (SIGTERM), a terminal that goes away (SIGHUP) and
        # Ctrl+C (SIGINT): the settings are written, then the program ends.
        with self.session() as x:
            position = (0, 0)
            for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
                with self.subTest(signal=number.name):
                    program, window = start_zorvant(x)
                    x.wait_for(lambda: window.geometry().position, lambda p: p == position,
                               what=f"the window at {position}")
                    target = (position[0] + 120, position[1] + 70)
                    window.drag(ON_THE_LEFT_LEAD, (ON_THE_LEFT_LEAD[0] + 120,
                                                   ON_THE_LEFT_LEAD[1] + 70))
                    x.wait_for(lambda: window.geometry().position, lambda p: p == target,
                               what=f"the window dragged to {target}")
                    os.kill(program.pid, number)
                    self.assertEqual(program.wait_exit(), 0)
                    lines = settings_file(x).read_text().splitlines()
                    for line in ("Surum=2.1", f"Sol={target[0]}", f"Ust={target[1]}"):
                        self.assertIn(line, lines)
                    position = target

    def test_a_session_managers_checkpoint_saves_the_settings(self):
        # xsm, an X session manager, starts the program as a client of its session; asked to
        # save (its "Checkpoint", as at a logout), the program writes its settings and runs on.
        with self.session() as x:
            (x.home / ".xsmstartup").write_text(f"{ZORVANT.resolve()}\n")
            x.start(find_tool("xsm"))
            window = x.find_window("zorvant")
            window.drag(ON_THE_LEFT_LEAD, (ON_THE_LEFT_LEAD[0] + 150, ON_THE_LEFT_LEAD[1] + 90))
            x.wait_for(lambda: window.geometry().position, lambda p: p == (150, 90),
                       what="the window dragged to 150,90")
            x.find_window("xsm").click(47, 36)  # "Checkpoint"
            checkpoint = x.find_window("savePopup")
            checkpoint.click(164, 13)  # the session's name
            x.type_text("deneme")
            checkpoint.click(43, 108)  # "Checkpoint"
            x.wait_for(lambda: settings_file(x).exists() and settings_file(x).read_text(),
                       lambda text: text and {"Sol=150", "Ust=90"} <= set(text.splitlines()),
                       what="the settings written")
            self.assertTrue(window.is_visible(), "the program runs on")

    def test_a_second_start_shows_the_running_ones_window_and_ends(self):
        with self.session(tray=True) as x:
            # Hidden in the tray, then minimised: a second start brings it back, active.
            program, window, _ = start_hidden_in_the_tray(x)
            for away in ("hidden", "minimised"):
                with self.subTest(away):
                    if away == "minimised":
                        minimise(x, window)
                    second = x.start(ZORVANT, name=f"second zorvant, {away}")
                    self.assertEqual(second.wait_exit(), 0)
                    x.wait_for(window.is_visible, what="the running copy's window shown again")
                    x.wait_for(x.active_window, lambda active: active == window.id,
                               what="the running copy's window active")
                    self.assertEqual(wm_state(window), "Normal")
            # Shown, but another program has the keyboard: brought forward all the same.
            other = x.start("xmessage", ["-name", "other", "-geometry", "+150+100", "Merhaba"])
            other.window("other").activate()
            third = x.start(ZORVANT, name="third zorvant")
            self.assertEqual(third.wait_exit(), 0)
            x.wait_for(x.active_window, lambda active: active == window.id,
                       what="the running copy's window active again")
            self.assertEqual(program_processes(x, "zorvant"), [program.pid])

    def test_the_tray_brings_a_minimised_window_back_with_the_keyboard(self):
        with self.session(tray=True) as x:
            program, window, icon = start_hidden_in_the_tray(x)
            icon.double_click(11, 11)
            x.wait_for(window.is_visible, what="the window shown again")
            minimise(x, window)
            icon.double_click(11, 11)
            x.wait_for(lambda: wm_state(window), lambda state: state == "Normal",
                       what="the window no longer minimised")
            self.assertTrue(window.is_visible())
            x.wait_for(x.active_window, lambda active: active == window.id,
                       what="the window active")
            # The keyboard is the window's: Ctrl+C copies without a click.
            x.wait_for(lambda: copied_readout(x), lambda seen: seen == "0,01 Ohm \u00b1 %1 ",
                       what="the readout copied")
            self.assertEqual(window.geometry().position, (100, 80))

    def test_the_keyboard_comes_back_after_a_box_or_a_dialog(self):
        # After a refused paste's box, and after the about window, a key acts on the bands at
        # once, without a click on the resistor first.
        with self.session() as x:
            program, window = start_zorvant(x)
            window.activate()
            # What opens it, the key that closes it, the value pasted after and its readout.
            cases = [
                ("the refused paste's box", lambda: (x.set_clipboard("4K7 3%"), x.key("ctrl+v")),
                 "Return", "4K7J", "4,7 KOhm \u00b1 %5 "),
                ("the about window", lambda: choose_from_menu(x, window, ["Up", "Up"]), "Escape",
                 "2K2", "2,2 KOhm \u00b1 %5 "),
            ]
            for what, opening, closing, value, readout in cases:
                with self.subTest(what):
                    opening()
                    other = program.window(exclude=[window])
                    x.wait_for(x.active_window, lambda active: active == other.id,
                               what=f"{what} active")
                    x.key(closing)
                    x.wait_for(other.is_visible, lambda visible: not visible,
                               what=f"{what} closed")
                    x.wait_for(x.active_window, lambda active: active == window.id,
                               what="the main window active again")
                    x.set_clipboard(value)
                    x.key("ctrl+v")
                    x.wait_for(lambda: copied_readout(x), lambda seen: seen == readout,
                               what=f"the readout {readout!r}")

    def test_a_band_pointed_at_steps_on_the_first_click(self):
        with self.session() as x:
            program, window = start_zorvant(x)
            window.activate()  # in use already: pointing then focuses the band at once
            window.move_pointer(*ON_THE_FIRST_DIGIT)
            window.move_pointer(*MULTIPLIER_BOTTOM)
            time.sleep(0.3)  # a hand rests a moment before it clicks
            window.click(*MULTIPLIER_BOTTOM)
            choose_from_menu(x, window, ["Down", "Down", "Down"])  # "Pano'ya Yapıştır"
            x.wait_for_clipboard("0,1 Ohm \u00b1 %1 ")  # the multiplier stepped from -2 to -1

    def test_a_window_stored_off_the_screen_opens_on_it(self):
        with self.session() as x:
            # From another monitor layout: right of and far below the one 1280x800 screen.
            store_settings(x, "Sol=3000\nUst=$FFFF\n")
            program, window = start_zorvant(x)
            x.wait_for(lambda: window.geometry().position, lambda p: p == (1280 - 421, 800 - 183),
                       what="the window in the screen's bottom right corner")
            left, top = window.geometry().position
            self.assertNotEqual(x.pixel(left + ON_A_BAND[0], top + ON_A_BAND[1]), x.root_colour,
                                "the band is drawn on the screen")

    def test_copy_puts_the_readout_on_the_clipboard(self):
        with self.session() as x:
            program, window = start_zorvant(x)
            choose_from_menu(x, window, ["Down", "Down", "Down"])  # "Pano'ya Yapıştır"
            x.wait_for_clipboard("0,01 Ohm \u00b1 %1 ")

    def test_control_v_and_shift_insert_roll_the_bands_to_the_value_on_the_clipboard(self):
        with self.session() as x:
            program, window = start_zorvant(x)
            x.set_clipboard("2K2")
            window.key("shift+Insert")

            def copied_readout():
                window.key("ctrl+c")
                return x.clipboard()

            x.wait_for(copied_readout, until=lambda seen: seen == "2,2 KOhm \u00b1 %1 ",
                       what="the readout after Shift+Insert")
            x.set_clipboard("4K7J")
            window.key("ctrl+v")
            # The readout, read through Ctrl+C until the bands have glided there.
            expected = "4,7 KOhm \u00b1 %5 "
            x.wait_for(copied_readout, until=lambda seen: seen == expected,
                       what=f"the readout {expected!r}")

    def test_a_paste_the_bands_cannot_show_says_why_and_moves_nothing(self):
        with self.session() as x:
            program, window = start_zorvant(x)
            window.key("ctrl+c")  # four bands at ±1 %, settled
            x.wait_for_clipboard("0,01 Ohm \u00b1 %1 ")
            time.sleep(0.5)
            geometry = window.geometry()
            before = x.screenshot()
            x.set_clipboard("4K7 3%")
            window.key("ctrl+v")
            box = program.window(exclude=[window])
            self.assertIn(f"0x{window.id:x}", box.prop("WM_TRANSIENT_FOR") or "",
                          "the message belongs to the main window")
            screenshots = BUILD / "x11-screenshots"
            x.screenshot().save(screenshots / "paste_refused.png")
            box.key("Return")
            x.wait_for(box.is_visible, until=lambda visible: not visible, what="the box closed")
            window.key("ctrl+c")
            x.wait_for_clipboard("0,01 Ohm \u00b1 %1 ")
            time.sleep(0.5)  # a band that had been sent rolling would be on its way by now
            self.assertEqual(pixels_in(x.screenshot(), geometry), pixels_in(before, geometry),
                             "a band moved")

            # A distributor's line: its one resistance and its tolerance.
            x.set_clipboard("RES 4.7K OHM 5% 1/4W AXIAL")
            window.key("ctrl+v")
            expected = "4,7 KOhm \u00b1 %5 "

            def copied_readout():
                window.key("ctrl+c")
                return x.clipboard()

            x.wait_for(copied_readout, until=lambda seen: seen == expected,
                       what=f"the readout {expected!r}")
            x.screenshot().save(screenshots / "paste_description.png")

    def test_tray_icon_hides_and_shows_the_window(self):
        with self.session(tray=True) as x:
            program, window, icon = start_hidden_in_the_tray(x)
            icon.double_click(11, 11)
            x.wait_for(window.is_visible, what="the window shown again")
            x.wait_for(lambda: window.geometry().position, lambda p: p == (100, 80),
                       what="the window where it was")
            self.assertIn("SKIP_TASKBAR", window.wm_state())

    def test_a_click_on_a_status_notifier_tray_hides_and_shows_the_window(self):
        # The tray of most current desktops: one activation per click, never a double-click.
        with self.session(status_notifier_tray=True) as x:
            store_settings(x, "Sol=100\nUst=300\n")
            program, window = start_zorvant(x)
            x.wait_for(x.status_notifier_items, what="the program's icon registered in the tray",
                       seen=program.describe)
            bar = x.status_notifier_bar().geometry()
            icon = (bar.x + 12, bar.y + 12)  # the first, and only, icon in the bar
            x.click(*icon)
            x.wait_for(window.is_visible, lambda v: not v, what="the window hidden")
            time.sleep(0.6)  # a second click, not the second half of a double-click
            x.click(*icon)
            x.wait_for(window.is_visible, what="the window shown again")
            x.wait_for(lambda: window.geometry().position, lambda p: p == (100, 300),
                       what="the window where it was")

    def test_a_status_notifier_tray_started_later_gets_the_icon_and_its_menu(self):
        # A panel that starts after the program (late at login, or restarted): the icon comes
        # then, and a click toggles the window. Its menu hides and shows the window, and exits.
        with self.session(session_bus=True) as x:
            store_settings(x, "Sol=100\nUst=300\n")
            program, window = start_zorvant(x)
            time.sleep(1)  # the program runs on its own for a while
            x.start_status_notifier_tray()
            x.wait_for(x.status_notifier_items, what="the program's icon registered in the tray",
                       seen=program.describe)
            bar = x.status_notifier_bar().geometry()
            icon = (bar.x + 12, bar.y + 12)
            x.click(*icon)
            x.wait_for(window.is_visible, lambda v: not v, what="the window hidden by a click")
            time.sleep(0.6)  # a second click, not the second half of a double-click
            x.click(*icon)
            x.wait_for(window.is_visible, what="the window shown by a click")

            def choose_from_tray_menu(downs):
                x.right_click(*icon)
                x.wait_for(lambda: x.find_windows("gtk-sni-tray-standalone") and
                           x.screenshot().pixel(bar.x + 40, bar.bottom + 10) != x.root_colour,
                           what="the tray's menu open")
                x.key(*["Down"] * downs, "Return")

            self.assertEqual(tray_menu_labels(x), ["Gizle", "\u00c7\u0131k\u0131\u015f"])
            choose_from_tray_menu(1)
            x.wait_for(window.is_visible, lambda v: not v, what="the window hidden from the menu")
            x.wait_for(lambda: tray_menu_labels(x)[0], lambda label: label == "G\u00f6ster",
                       what="the menu offering to show the window")
            choose_from_tray_menu(1)
            x.wait_for(window.is_visible, what="the window shown from the menu")
            x.wait_for(x.active_window, lambda active: active == window.id,
                       what="the window active")
            choose_from_tray_menu(2)
            self.assertEqual(program.wait_exit(), 0)
            self.assertIn("Ust=300", settings_file(x).read_text().splitlines())

    def test_an_xembed_tray_started_later_gets_the_icon_and_its_menu(self):
        with self.session() as x:
            store_settings(x, "Sol=100\nUst=80\n")
            program, window = start_zorvant(x)
            time.sleep(1)
            x.start_tray()
            icon = x.find_tray_icon("zorvant", program=program)
            icon.double_click(11, 11)
            x.wait_for(window.is_visible, lambda v: not v, what="the window hidden")
            icon.double_click(11, 11)
            x.wait_for(window.is_visible, what="the window shown again")
            icon.right_click(11, 11)
            menu = program.window(exclude=[window], toplevel=None)
            x.key("Down", "Return")
            x.wait_for(menu.is_visible, lambda v: not v, what="the tray's menu closed")
            x.wait_for(window.is_visible, lambda v: not v, what="the window hidden from the menu")

    def test_on_a_wayland_session_it_runs_on_x11(self):
        # A Wayland session with XWayland, as far as the program can tell; the user chose no
        # platform. As a Wayland client it could neither take its place nor stay on top.
        wayland = {"QT_QPA_PLATFORM": None, "XDG_SESSION_TYPE": "wayland",
                   "WAYLAND_DISPLAY": "wayland-zorvant-test"}
        with self.session(env_extra=wayland) as x:
            store_settings(x, "Sol=40\nUst=30\n")
            program, window = start_zorvant(x)
            x.wait_for(lambda: window.geometry().position, lambda p: p == (40, 30),
                       what="the window at its stored place")
            self.assertIn("ABOVE", window.wm_state())
            self.assertNotIn("wayland", program.log().lower(), "Qt was asked for Wayland")

    def test_without_window_manager_the_shape_and_the_drag_still_work(self):
        with self.session(window_manager=False) as x:
            store_settings(x, "Sol=40\nUst=30\n")
            program, window = start_zorvant(x)
            self.assertEqual(window.geometry().position, (40, 30))
            self.assertEqual(x.pixel(40 + UNDRAWN[0], 30 + UNDRAWN[1]), x.root_colour)
            window.drag(ON_THE_LEFT_LEAD, (ON_THE_LEFT_LEAD[0] + 100, ON_THE_LEFT_LEAD[1] + 60))
            x.wait_for(lambda: window.geometry().position, lambda p: p == (140, 90),
                       what="the window moved by hand to 140,90")


class WithoutADisplay(unittest.TestCase):
    """Started outside a desktop session, the program says so in one line and ends."""

    def run_zorvant(self, args=(), **variables):
        with tempfile.TemporaryDirectory() as home:
            env = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                  "QT_QPA_PLATFORM", "XAUTHORITY")}
            env.update(HOME=home, XDG_CONFIG_HOME=f"{home}/.config",
                       XDG_RUNTIME_DIR=home, **variables)
            return subprocess.run([str(ZORVANT), *args], env=env, capture_output=True,
                                  text=True, timeout=60)

    def test_it_says_so_in_one_line_and_ends(self):
        # High up, where the test sessions (which take the lowest free number) never come.
        unused = [n for n in range(900, 1000) if not os.path.exists(f"/tmp/.X11-unix/X{n}")]
        # A display that takes the connection and never answers, as a stopped X server does;
        # on the abstract socket, which X clients try first.
        silent = socket.socket(socket.AF_UNIX)
        silent.bind(f"\0/tmp/.X11-unix/X{unused[1]}")
        silent.listen(5)
        self.addCleanup(silent.close)
        cases = [
            ("no DISPLAY", (), {}, "(DISPLAY is not set)"),
            ("a display nobody serves", (), {"DISPLAY": f":{unused[0]}"}, f'":{unused[0]}"'),
            ("a display that does not answer", (), {"DISPLAY": f":{unused[1]}"},
             f'":{unused[1]}"'),
            ("X11 chosen, no DISPLAY", (), {"QT_QPA_PLATFORM": "xcb"}, "(DISPLAY is not set)"),
            ("-display", ("-display", f":{unused[0]}.0"), {"DISPLAY": ":0"},
             f'":{unused[0]}.0"'),
        ]
        for why, args, variables, display in cases:
            with self.subTest(why):
                result = self.run_zorvant(args, **variables)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stderr, f"zorvant: cannot open the display {display}; "
                                 "run it inside a desktop session\n")
                self.assertEqual(result.stdout, "")
        result = self.run_zorvant((), QT_QPA_PLATFORM=";")
        self.assertEqual((result.returncode, result.stderr),
                         (1, 'zorvant: QT_QPA_PLATFORM=";" names no platform\n'))


if __name__ == "__main__":
    unittest.main()
