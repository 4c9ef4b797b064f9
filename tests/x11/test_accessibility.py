"""What a screen reader reads and hears: the program on a private accessibility bus, walked with
pyatspi (the client library of the screen readers on this desktop) as a screen reader walks it,
in Turkish and after a switch to English. Run by Debian's own python3, which has pyatspi."""

import os
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xharness import HarnessError, SessionPerClass  # noqa: E402

BUILD = Path(os.environ.get("ZORVANT_BUILD_DIR", "build"))
ZORVANT = BUILD / "zorvant"
BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
ON_A_BAND = (144, 46)  # the multiplier, relative to the main window
# The roles of what a user works with; each must say what it is.
CONTROLS = {"push button", "toggle button", "check box", "radio button", "text", "combo box",
            "spin button", "menu item", "slider", "link"}

TURKISH_BANDS = ["Birinci basamak", "İkinci basamak", "Çarpan", "Tolerans", "Üçüncü basamak",
                 "Sıcaklık katsayısı"]
ENGLISH_BANDS = ["First digit", "Second digit", "Multiplier", "Tolerance", "Third digit",
                 "Temperature coefficient"]

pyatspi = None  # imported once the session's accessibility bus runs: it binds to the first it sees
GLib = None


def bus_launcher():
    for path in BUS_LAUNCHERS:
        if os.access(path, os.X_OK):
            return path
    raise HarnessError("at-spi-bus-launcher is not installed (Debian package at-spi2-core)")


def pump():
    """Lets the client library take in what the bus brought: events, mostly."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def labels_of(accessible):
    return [relation.getTarget(index).name for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for index in range(relation.getNTargets())]


def describe(accessible):
    """One line of the tree as a screen reader reads it, for failure messages."""
    parts = [accessible.getRoleName(), repr(accessible.name)]
    if accessible.description:
        parts.append(f"description={accessible.description!r}")
    if "Text" in pyatspi.listInterfaces(accessible):
        parts.append(f"text={text_of(accessible)!r}")
    if labels_of(accessible):
        parts.append(f"labelled by {labels_of(accessible)}")
    if not showing(accessible):
        parts.append("not showing")
    return " ".join(parts)


class ReadByAScreenReader(SessionPerClass, unittest.TestCase):
    """One session and one accessibility bus for the class: the client library binds to a bus
    once per process."""

    session_options = {"window_manager": True, "session_bus": True,
                       "env_extra": {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}}

    @classmethod
    def set_up_session(cls):
        global pyatspi, GLib
        cls.x.start(bus_launcher(), ["--launch-immediately"])
        cls.x.wait_for(cls._bus_answers, what="the accessibility bus")
        # The client finds the bus as a screen reader of this session would.
        os.environ["DISPLAY"] = cls.x.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = cls.x.env["DBUS_SESSION_BUS_ADDRESS"]
        import pyatspi as client
        from gi.repository import GLib as glib
        pyatspi, GLib = client, glib

    @classmethod
    def _bus_answers(cls):
        try:
            return "unix:" in cls.x.dbus_send("--print-reply", "--dest=org.a11y.Bus",
                                              "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        except HarnessError:
            return False

    def setUp(self):
        self.events = []
        # Each run starts in Turkish, with settings of its own.
        self.config = tempfile.TemporaryDirectory(prefix="zorvant-config-")
        self.program = self.x.start(ZORVANT, env_extra={"XDG_CONFIG_HOME": self.config.name})
        self.main = self.program.window("zorvant")

    def tearDown(self):
        self.program.stop()
        self.config.cleanup()
        for listener, event in getattr(self, "listening", []):
            pyatspi.Registry.deregisterEventListener(listener, event)

    # --- reading the tree ---

    def wait(self, probe, what, until=bool, timeout=10):
        """x.wait_for, taking in what the bus brought at each try."""
        def pumped():
            pump()
            try:
                return probe()
            except (GLib.Error, LookupError, RuntimeError) as error:
                raise HarnessError(str(error)) from None
        return self.x.wait_for(pumped, until, timeout=timeout, what=what)

    def application(self):
        def find():
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.get_process_id() == self.program.pid:
                    return app
            return None
        return self.wait(find, "the program on the accessibility bus")

    def window(self, role, name=None):
        """A showing top-level window of the program with this role (and name)."""
        def find():
            app = self.application()
            for index in range(app.childCount):
                window = app.getChildAtIndex(index)
                if (window is not None and window.getRoleName() == role and showing(window)
                        and (name is None or window.name == name)):
                    return window
            return None
        try:
            return self.wait(find, f"a showing {role} {name or ''}")
        except HarnessError as error:
            app = self.application()
            windows = [describe(app.getChildAtIndex(index)) for index in range(app.childCount)]
            raise HarnessError(f"{error}; the program's windows: {windows}") from None

    def bands(self, frame):
        return [child for child in descendants(frame) if child.getRoleName() == "spin button"]

    def listen(self, event):
        def record(seen):
            self.events.append((seen.type, seen.source))
        pyatspi.Registry.registerEventListener(record, event)
        self.listening = getattr(self, "listening", []) + [(record, event)]

    def settle(self, seconds=0.5):
        """Gives the program time to hear of new listeners: it sends events only once it knows
        that somebody listens."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            pump()
            time.sleep(0.02)

    # --- acting as a user ---

    def choose_from_menu(self, *keys):
        """The band's popup menu, an item picked by the keyboard. Up to two seconds after the
        about window closed, a right-click here opened no menu (openbox on Xvfb, with a client
        on the accessibility bus; not seen without one): the user clicks again."""
        origin = self.main.geometry().position
        for attempt in range(3):
            self.main.right_click(*ON_A_BAND)
            try:
                self.x.wait_for_pixel(origin[0] + ON_A_BAND[0] + 40, origin[1] + 120,
                                      self.x.root_colour, equal=False, timeout=3)
                break
            except HarnessError:
                if attempt == 2:
                    raise
        self.x.key(*keys, "Return")

    def close_with_escape(self, window):
        self.x.key("Escape")
        self.wait_closed(window)

    def wait_closed(self, window):
        """Gone from the tree's view, and from the screen."""
        self.wait(lambda: not showing(window), f"{window.name} closed")
        self.x.wait_for(lambda: [other for other in self.x.find_windows("zorvant")
                                 if other != self.main and other.is_visible()],
                        lambda others: not others, what=f"{window.name} off the screen")

    # --- what must hold ---

    def assert_bands_say(self, frame, names, first_lines):
        """Each band's name, its colour and meaning, then the readout; the readout's text and
        every band's description begin with the same line."""
        readout = next(label for label in descendants(frame)
                       if label.getRoleName() == "label" and label.description)
        bands = self.bands(frame)
        tree = "\n".join(describe(band) for band in bands)
        self.assertEqual([band.name for band in bands], names, tree)
        self.assertEqual([text_of(band).split("\n") for band in bands],
                         [[line, readout.name] for line in first_lines], tree)
        for band in bands:
            self.assertEqual(band.description.split("\n")[0], readout.name, describe(band))
        self.assertEqual(text_of(readout), readout.name + "\n" + readout.description)
        # The four bands of the start type are seen; the other two stay, marked as not shown.
        self.assertEqual([showing(band) for band in bands], [True] * 4 + [False] * 2, tree)
        return readout

    def assert_no_hidden_helper(self, frame):
        """Nothing in the main window that nobody sees, but the bands the type has not."""
        hidden = [describe(child) for child in descendants(frame)
                  if not showing(child) and child.getRoleName() != "spin button"]
        self.assertEqual(hidden, [])
        fields = [describe(child) for child in descendants(frame)
                  if child.getRoleName() in ("text", "combo box")]
        self.assertEqual(fields, [])

    def assert_every_control_named(self, window):
        tree = "\n".join(describe(child) for child in descendants(window))
        self.assertTrue(window.name, tree)
        unnamed = [describe(child) for child in descendants(window)
                   if child.getRoleName() in CONTROLS and not child.name.strip()]
        self.assertEqual(unnamed, [], tree)

    def check_dialogs(self, texts):
        """The value entry, language, about and update windows: each control named, in the
        active language."""
        self.choose_from_menu("Down", "Down")  # "Direnç Değeri Gir"
        entry = self.window("dialog", texts["entry"])
        self.assert_every_control_named(entry)
        controls = {child.getRoleName(): child for child in descendants(entry)
                    if child.getRoleName() in ("text", "combo box")}
        self.assertEqual(controls["text"].name, texts["value"], describe(controls["text"]))
        self.assertEqual([child.name for child in descendants(entry)
                          if child.getRoleName() == "combo box"], texts["lists"])
        self.close_with_escape(entry)

        self.choose_from_menu("Up", "Up", "Up", "Up", "Up")  # "Dil"
        language = self.window("dialog", texts["language"])
        self.assert_every_control_named(language)
        (chooser,) = [child for child in descendants(language)
                      if child.getRoleName() == "combo box"]
        self.assertEqual(labels_of(chooser), [texts["language"]], describe(chooser))
        self.close_with_escape(language)

        self.choose_from_menu("Up", "Up")  # "Hakkında"
        about = self.wait(lambda: next(
            (window for window in (self.application().getChildAtIndex(index)
                                   for index in range(self.application().childCount))
             if window is not None and showing(window) and window.name != self.main_name),
            None), "the about window")
        self.assert_every_control_named(about)
        self.close_with_escape(about)

        self.choose_from_menu("Up", "Up", "Up")  # "Sürüm Kontrol"
        update = self.window("dialog", texts["update"])
        self.assert_every_control_named(update)
        buttons = {child.name for child in descendants(update)
                   if child.getRoleName() == "push button"}
        self.assertTrue({texts["download"], texts["close"]} <= buttons, buttons)
        close = next(child for child in descendants(update) if child.name == texts["close"])
        close.queryAction().doAction(0)
        self.wait_closed(update)

    def test_bands_and_windows_are_named_and_heard_in_the_active_language(self):
        frame = self.window("frame")
        self.main_name = frame.name
        self.assertEqual(frame.name, "Zorvant 2.0 - Velmora")
        self.assert_bands_say(frame, TURKISH_BANDS, [
            "Siyah, 0", "K.Rengi, 1", "Gümüş, ×0,01", "K.Rengi, ±%1", "K.Rengi, 1",
            "K.Rengi, 100 ppm"])
        self.assert_no_hidden_helper(frame)

        # A band moved by the keyboard: the reader hears of the new value, and of the new
        # description, which then says the new readout.
        self.listen("object:property-change:accessible-description")
        self.listen("object:property-change:accessible-value")
        self.settle()
        multiplier = self.bands(frame)[2]
        self.main.move_pointer(*ON_A_BAND)  # the band under the pointer takes the keyboard
        self.wait(lambda: multiplier.getState().contains(pyatspi.STATE_FOCUSED),
                  "the multiplier focused")
        self.events.clear()
        self.x.key("Down")
        self.wait(lambda: [kind for kind, source in self.events if source == multiplier],
                  "the multiplier's events", until=lambda kinds: len(set(kinds)) == 2)
        self.assertEqual(multiplier.queryValue().currentValue, -1)
        self.assertEqual(text_of(multiplier), "Altın, ×0,1\n0,1 Ohm ± %1 ")
        self.assertEqual(multiplier.description.split("\n")[0], "0,1 Ohm ± %1 ")
        self.assertIn("Değer: 0,1\u00a0Ω", multiplier.description.split("\n"))

        self.check_dialogs({
            "entry": "Direnç Değeri Gir", "value": "Değer", "lists": ["Çarpan", "Tolerans"],
            "language": "Dil", "update": "Sürüm Kontrol", "download": "İndir",
            "close": "Kapat"})

        # English, chosen in the language list with the keyboard as a reader's user chooses it.
        self.choose_from_menu("Up", "Up", "Up", "Up", "Up")
        language = self.window("dialog", "Dil")
        (chooser,) = [child for child in descendants(language)
                      if child.getRoleName() == "combo box"]
        items = [item.name for item in descendants(chooser) if item.getRoleName() == "list item"]
        english = next(index for index, name in enumerate(items) if name.startswith("İngilizce"))
        for _ in range(english + 1):  # from no item chosen
            self.x.key("Down")
        self.wait(lambda: chooser.name, "English chosen",
                  until=lambda name: name.startswith("İngilizce"))
        self.x.key("Return")
        self.wait_closed(language)

        self.wait(lambda: [band.name for band in self.bands(frame)], "the bands renamed",
                  until=lambda names: names == ENGLISH_BANDS)
        self.assert_bands_say(frame, ENGLISH_BANDS, [
            "Black, 0", "Brown, 1", "Gold, ×0,1", "Brown, ±%1", "Brown, 1", "Brown, 100 ppm"])
        self.assert_no_hidden_helper(frame)
        self.check_dialogs({
            "entry": "Enter Resistance Value", "value": "Value",
            "lists": ["Multiplier", "Tolerance"], "language": "Language",
            "update": "Version Check", "download": "Download", "close": "Close"})


if __name__ == "__main__":
    unittest.main()
