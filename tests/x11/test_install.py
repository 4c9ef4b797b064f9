"""Installed like any Linux program: `cmake --install` into a temporary root (DESTDIR), then the
installed program, started through its bin link from another folder, finds its language files
and its help books in lib/zorvant, the update service's parts lie beside it (the installed page
helper shows a page in the window it is given), and the desktop files pass their validators."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep __pycache__ out of the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xharness import XSession  # noqa: E402

BUILD = Path(os.environ.get("ZORVANT_BUILD_DIR", "build")).resolve()
APP_ID = "tr.com.velmora.Zorvant"
ON_A_BAND = (144, 46)
ENGLISH = 1033


def install(root: Path) -> Path:
    """Installs the build under root/usr and returns that prefix."""
    subprocess.run(["cmake", "--install", str(BUILD), "--prefix", "/usr"], check=True,
                   stdout=subprocess.DEVNULL, env={**os.environ, "DESTDIR": str(root)})
    return root / "usr"


def settings(x, text: str) -> None:
    path = x.config_home / "Velmora" / "Zorvant" / "s2.1.ini"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


class InstalledProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = Path(tempfile.mkdtemp(prefix="zorvant-install-"))
        cls.prefix = install(cls.root)
        cls.program_dir = cls.prefix / "lib" / "zorvant"

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def test_files_lie_in_their_standard_places(self):
        link = self.prefix / "bin" / "zorvant"
        self.assertTrue(link.is_symlink())
        self.assertEqual(os.readlink(link), "../lib/zorvant/zorvant")
        self.assertTrue(os.access(link.resolve(), os.X_OK))
        for name in ["Dil/English.lng", "Dil/French.lng", "Dil/German.lng", "Dil/Russian.lng",
                     "Dil/Spanish.lng", "Yardim.chm", "Yardim-1033.chm", "Yardim/index.html",
                     "Yardim/resimler/hakkinda.png", "Yardim-1033/index.html",
                     "Yardim-1033/resimler/hakkinda.png", "zorvant_http.so"]:
            self.assertTrue((self.program_dir / name).is_file(), name)
        share = self.prefix / "share"
        desktop = share / "applications" / f"{APP_ID}.desktop"
        metainfo = share / "metainfo" / f"{APP_ID}.metainfo.xml"
        for size in ["16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"]:
            self.assertTrue((share / "icons/hicolor" / size / "apps" / f"{APP_ID}.png").is_file())
        self.assertTrue((share / "icons/hicolor/scalable/apps" / f"{APP_ID}.svg").is_file())
        self.assertTrue((share / "man/man1/zorvant.1.gz").is_file())
        self.assertTrue((share / "doc/zorvant/copyright").is_file())
        subprocess.run(["desktop-file-validate", str(desktop)], check=True)
        if shutil.which("appstreamcli"):
            subprocess.run(["appstreamcli", "validate", "--no-net", str(metainfo)], check=True,
                           stdout=subprocess.DEVNULL)

    def test_the_page_helper_shows_a_page_in_the_window_it_is_given(self):
        # Here the root window, as the update window would give its page area; the page comes on
        # standard input.
        helper = self.program_dir / "zorvant_page"
        self.assertTrue(os.access(helper, os.X_OK), "no page helper installed")
        with XSession(name=self.id(), env_extra={"QTWEBENGINE_DISABLE_SANDBOX": "1"}) as x:
            page = x.home / "page.html"
            page.write_text('<body style="background: #fff4d6"><p>Yeni</p></body>')
            root = subprocess.run(["xwininfo", "-root"], env=x.env, capture_output=True,
                                  text=True, check=True).stdout
            window = int(root.split("Window id: ")[1].split()[0], 16)
            shown = x.start("/bin/sh", ["-c", f'exec "$0" --into {window} --address '
                                        f'http://127.0.0.1:1/p.html --request-time-limit 1000 '
                                        f'< "$1"', str(helper), str(page)])
            x.wait_for(shown.log, until=lambda log: "loaded\n" in log, timeout=30,
                       what="the helper's word that the page is shown")
            x.wait_for_pixel(200, 200, "#fff4d6")

    def start_in_english(self, x):
        """Starts the installed program, with English saved as its language, from the session's
        own folder; returns it and its main window."""
        settings(x, f"Dil={ENGLISH}\nGuncelle=FALSE\n")
        program = x.start(self.prefix / "bin" / "zorvant")
        main = program.window("zorvant")
        return program, main

    def message_box(self, x, program, main, timeout):
        try:
            return x.find_window("zorvant", timeout=timeout, program=program, exclude=[main])
        except Exception:
            return None

    def test_languages_and_help_come_from_the_installed_folder(self):
        with XSession(window_manager=True, name=self.id()) as x:
            # A viewer of compiled help that writes down what it is asked to open.
            record = x.fake_default_application("application/vnd.ms-htmlhelp")

            program, main = self.start_in_english(x)
            # The saved language's file was found: no "can not be found" message.
            self.assertIsNone(self.message_box(x, program, main, timeout=2))

            main.right_click(*ON_A_BAND)
            origin = main.geometry().position
            x.wait_for_pixel(origin[0] + ON_A_BAND[0] + 40, origin[1] + 120, x.root_colour,
                             equal=False)  # the menu is open
            x.key("Up", "Up", "Up", "Up", "Return")  # "Help", four above "Exit"
            x.wait_for(lambda: record.exists() and record.read_text(), what="the viewer started")
            # The English book, as the program speaks English.
            self.assertEqual(record.read_text(), f"{self.program_dir / 'Yardim-1033.chm'}\n")

    def test_without_its_language_files_the_program_says_so(self):
        # The same installation with its language folder taken away.
        languages = self.program_dir / "Dil"
        hidden = self.root / "Dil.away"
        languages.rename(hidden)
        try:
            with XSession(window_manager=True, name=self.id()) as x:
                program, main = self.start_in_english(x)
                box = self.message_box(x, program, main, timeout=10)
                self.assertIsNotNone(box, "no message about the missing language file")
        finally:
            hidden.rename(languages)


if __name__ == "__main__":
    unittest.main()
