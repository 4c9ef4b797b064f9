"""The help command of the real program on a real X server: it hands the help book of the active
language to the desktop's viewer of compiled help, or, on a desktop with only a web browser, the
book's HTML contents page to the browser; with the real viewer (xchm) and a real browser (Dillo)
the book's first page shows in the language chosen."""

import os
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xharness import HarnessError, XSession  # noqa: E402

BUILD = Path(os.environ.get("ZORVANT_BUILD_DIR", "build")).resolve()
ZORVANT = BUILD / "zorvant"
ON_A_BAND = (144, 46)
ENGLISH = 1033
GERMAN = 1031  # no book of its own
SYSTEM_DATA = Path("/usr/share")
CHM = "application/vnd.ms-htmlhelp"


class Desktop:
    """The session's system data folder: all of the system's (themes, icons, the MIME database)
    but, of its applications, only those named, so that no viewer or browser installed on this
    machine answers unless the test says so."""

    def __init__(self, *applications):
        self.folder = tempfile.TemporaryDirectory(prefix="zorvant-desktop-")
        root = Path(self.folder.name)
        for entry in SYSTEM_DATA.iterdir():
            if entry.name != "applications":
                (root / entry.name).symlink_to(entry)
        (root / "applications").mkdir()
        for application in applications:
            (root / "applications" / application).symlink_to(
                SYSTEM_DATA / "applications" / application)
        self.env = {"XDG_DATA_DIRS": str(root)}

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.folder.cleanup()

    def defaults(self, x, **by_type):
        """Makes the named system applications the session's defaults."""
        x.config_home.mkdir(parents=True, exist_ok=True)
        lines = "".join(f"{mime}={application}\n" for mime, application in by_type.items())
        (x.config_home / "mimeapps.list").write_text(f"[Default Applications]\n{lines}")


def start_in(x, language):
    """The program started in a language (None: its built-in Turkish); its main window."""
    settings = x.config_home / "Velmora" / "Zorvant" / "s2.1.ini"
    settings.parent.mkdir(parents=True, exist_ok=True)
    settings.write_text("Guncelle=FALSE\n" + (f"Dil={language}\n" if language else ""))
    program = x.start(ZORVANT)
    return program, program.window("zorvant")


def choose_help(x, main):
    main.right_click(*ON_A_BAND)
    origin = main.geometry().position
    x.wait_for_pixel(origin[0] + ON_A_BAND[0] + 40, origin[1] + 120, x.root_colour, equal=False)
    x.key("Up", "Up", "Up", "Up", "Return")  # "Help", four above "Exit"


def opened(x, record):
    return x.wait_for(lambda: record.exists() and record.read_text(), what="the handler started")


class HelpHandedToTheDesktop(unittest.TestCase):
    def test_the_handler_gets_the_book_of_the_active_language(self):
        # A viewer of compiled help gets the compiled book; a desktop with only a web browser
        # gets the book's HTML contents page in it. German has no book of its own.
        chm_viewer, browser = CHM, "x-scheme-handler/http"
        for handler, language, opens in [
                (chm_viewer, None, "Yardim.chm"), (chm_viewer, ENGLISH, "Yardim-1033.chm"),
                (chm_viewer, GERMAN, "Yardim-1033.chm"), (browser, None, "Yardim/index.html"),
                (browser, ENGLISH, "Yardim-1033/index.html"),
                (browser, GERMAN, "Yardim-1033/index.html")]:
            with self.subTest(handler=handler, language=language), Desktop() as desktop, \
                    XSession(window_manager=True, name=f"{self.id()}-{handler}-{language}",
                             env_extra=desktop.env) as x:
                record = x.fake_default_application(handler)
                program, main = start_in(x, language)
                choose_help(x, main)
                self.assertEqual(opened(x, record), f"{BUILD / opens}\n")
                # No message: the handler was enough.
                with self.assertRaises(AssertionError):
                    x.find_window("zorvant", timeout=1, program=program, exclude=[main])

    def test_with_neither_the_message_says_what_to_install(self):
        with Desktop() as desktop, \
                XSession(window_manager=True, name=self.id(), env_extra=desktop.env) as x:
            program, main = start_in(x, ENGLISH)
            choose_help(x, main)
            box = x.find_window("zorvant", program=program, exclude=[main])
            self.assertEqual(box.title(), "Zorvant 2.0 - Velmora")


def titles_of(x, classname):
    """The titles of the program's visible windows; one that closes meanwhile is left out."""
    titles = []
    for window in x.find_windows(classname, exact=False):
        try:
            titles.append(window.title() or "")
        except HarnessError:  # gone between the search and the reading
            pass
    return titles


class HelpInTheRealViewers(unittest.TestCase):
    """xchm and Dillo, as Debian installs them, open what the program hands them."""

    def test_xchm_shows_the_english_book(self):
        with Desktop("xchm.desktop") as desktop, \
                XSession(window_manager=True, name=self.id(), env_extra=desktop.env) as x:
            desktop.defaults(x, **{CHM: "xchm.desktop"})
            program, main = start_in(x, ENGLISH)
            choose_help(x, main)
            # The viewer may map a first window and replace it: any of its windows counts.
            x.wait_for(lambda: titles_of(x, "xchm"),
                       lambda titles: any("Zorvant Help" in t for t in titles), timeout=30,
                       what="the book's title in xchm's title bar")

    def test_dillo_shows_the_english_contents_page(self):
        with Desktop("dillo.desktop") as desktop, \
                XSession(window_manager=True, name=self.id(), env_extra=desktop.env) as x:
            desktop.defaults(x, **{"text/html": "dillo.desktop"})
            program, main = start_in(x, ENGLISH)
            choose_help(x, main)
            # The viewer may map a first window and replace it: any of its windows counts.
            x.wait_for(lambda: titles_of(x, "dillo"),
                       lambda titles: any("Welcome to Zorvant" in t for t in titles), timeout=30,
                       what="the contents page's title in Dillo's title bar")


if __name__ == "__main__":
    unittest.main()
