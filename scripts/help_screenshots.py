#!/usr/bin/env python3
"""Takes a help book's pictures from the real program on a throw-away X server.

    python3 scripts/help_screenshots.py [--language tr|en] [build/zorvant] [output folder]

Runs the program under Xvfb with openbox (through tests/x11/xharness.py) on a light desktop, in
the book's language and its locale (Turkish by default; English under en_US, with the decimal
point), drives it with the keyboard and the mouse as a user would, and writes one PNG per
scene, cut to what the scene shows, into the book's resimler/ folder (resources/help/tr/resimler
or resources/help/en/resimler unless given). Run it for both books whenever the look of a
window changes, then rebuild: the build compiles the pictures into the books. Needs the test
packages (scripts/install-deps.sh test).
"""

import argparse
import re
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "x11"))
sys.dont_write_bytecode = True

from xharness import Rect, XSession, find_tool  # noqa: E402

DESKTOP = "#dfe6ec"
# Each book's language: the language ID the program is set to (none: its built-in Turkish) and
# the locale it runs under.
LANGUAGES = {"tr": (None, "tr_TR.UTF-8"), "en": (1033, "en_US.UTF-8")}
WINDOW_AT = (24, 24)
MARGIN = 10
# Points relative to the main window: the multiplier band and the first band.
ON_THE_MULTIPLIER = (144, 46)
ON_THE_FIRST_BAND = (52, 46)


def save(x, path, region):
    """The screen cut to what is drawn in the region (the main window is mostly see-through),
    with a margin of desktop around it."""
    shot = Path(str(path) + ".full.png")
    x.screenshot(shot)
    box = Rect(region.x - MARGIN, region.y - MARGIN, region.width + 2 * MARGIN,
               region.height + 2 * MARGIN)
    x._tool([find_tool("convert"), str(shot), "-crop",
             f"{box.width}x{box.height}+{max(box.x, 0)}+{max(box.y, 0)}", "+repage", "-trim",
             "+repage", "-bordercolor", DESKTOP, "-border", str(MARGIN), "-strip", str(path)])
    shot.unlink()
    print(f"wrote {path}")


def union(*rects):
    left = min(r.x for r in rects)
    top = min(r.y for r in rects)
    right = max(r.right for r in rects)
    bottom = max(r.bottom for r in rects)
    return Rect(left, top, right - left, bottom - top)


def settle():
    time.sleep(0.8)  # glides and fades end


def open_menu(x, window):
    window.right_click(*ON_THE_MULTIPLIER)
    origin = window.geometry().position
    x.wait_for_pixel(origin[0] + ON_THE_MULTIPLIER[0] + 40, origin[1] + 120, DESKTOP,
                     equal=False)
    time.sleep(0.3)


def menu_rect(x, window):
    """The popup menu: the newest top-level window that is not one of the program's others."""
    known = {window.id}
    for candidate in x.find_windows("zorvant"):
        if candidate.id not in known and candidate.geometry().size != (309, 347):
            return candidate.geometry()
    raise SystemExit("the popup menu did not open")


def choose(x, window, keys):
    open_menu(x, window)
    x.key(*keys, "Return")
    settle()


def release_of(program_path):
    """The release the program was built as: the settings file is named after it."""
    cache = (program_path.parent / "CMakeCache.txt").read_text()
    return re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.+)$", cache, re.M).group(1)


def main():
    arguments = argparse.ArgumentParser(description="Takes a help book's pictures.")
    arguments.add_argument("--language", choices=sorted(LANGUAGES), default="tr")
    arguments.add_argument("program", nargs="?", default=ROOT / "build" / "zorvant", type=Path)
    arguments.add_argument("output", nargs="?", type=Path)
    given = arguments.parse_args()
    language_id, locale = LANGUAGES[given.language]
    program_path = given.program.resolve()
    out = (given.output or ROOT / "resources" / "help" / given.language / "resimler").resolve()
    out.mkdir(parents=True, exist_ok=True)

    with XSession(window_manager=True, root_colour=DESKTOP, name="help-screenshots",
                  locale=locale, failure_dir=out.parent / "screenshot-failure") as x:
        settings = x.config_home / "Velmora" / "Zorvant" / f"s{release_of(program_path)}.ini"
        settings.parent.mkdir(parents=True)
        language = f"Dil={language_id}\n" if language_id else ""
        settings.write_text(f"Sol={WINDOW_AT[0]}\nUst={WINDOW_AT[1]}\nGuncelle=FALSE\n{language}")
        program = x.start(program_path)
        window = program.window("zorvant")
        x.wait_for(lambda: window.geometry().position, lambda p: p == WINDOW_AT,
                   what="the main window at its place")
        settle()

        # 4,7 KOhm ± %5: yellow, violet, red, gold, rolled with the keyboard.
        window.click(*ON_THE_FIRST_BAND)
        for steps in (4, 6, 4, 6):  # the second digit starts at 1
            x.key(*["Down"] * steps, "Tab")
        settle()
        main = window.geometry()
        save(x, out / "ana_pencere.png", main)

        # The pointer resting on a band: the tooltip says what the readout means.
        window.move_pointer(*ON_THE_MULTIPLIER)
        tooltip = x.find_window("zorvant", exclude=[window], program=program)
        settle()
        save(x, out / "ipucu.png", union(main, tooltip.geometry()))
        window.move_pointer(-WINDOW_AT[0], main.height + 40)  # away, onto the desktop
        settle()

        # 10 KOhm ± %2 (brown, black, orange, red), pasted with Ctrl+V: the tooltip's last lines
        # read the bands from the other end, 23 Ohm, a value of no series. Then 4,7 KOhm again.
        x.set_clipboard("10K 2%")
        window.key("ctrl+v")
        settle()
        # A second tooltip wakes only on a move within the band, as a hand comes to rest.
        window.move_pointer(ON_THE_MULTIPLIER[0] - 4, ON_THE_MULTIPLIER[1])
        time.sleep(0.2)
        window.move_pointer(*ON_THE_MULTIPLIER)
        tooltip = x.find_window("zorvant", exclude=[window], program=program)
        settle()
        save(x, out / "ipucu_ters.png", union(main, tooltip.geometry()))
        window.move_pointer(-WINDOW_AT[0], main.height + 40)
        x.set_clipboard("4K7J")
        window.key("ctrl+v")
        settle()

        open_menu(x, window)
        save(x, out / "menu.png", union(main, menu_rect(x, window)))
        x.key("Escape")
        settle()

        choose(x, window, ["Down", "Right", "Down"])  # Resistor Type > 5 Bands
        save(x, out / "bes_bant.png", window.geometry())
        choose(x, window, ["Down", "Right", "Down", "Down"])  # 6 Bands
        save(x, out / "alti_bant.png", window.geometry())
        choose(x, window, ["Down", "Right"])  # back to 4 Bands, the submenu's first item

        def dialog_after(keys):
            open_menu(x, window)
            x.key(*keys, "Return")
            dialog = x.find_window("zorvant", exclude=[window], program=program)
            settle()
            return dialog

        entry = dialog_after(["Down", "Down"])  # Enter Resistance Value
        x.type_text("47")
        settle()
        save(x, out / "deger_gir.png", entry.frame_geometry())
        x.key("Escape")
        settle()

        language_dialog = dialog_after(["Down"] * 5)  # Language, below Paste Value from Clipboard
        save(x, out / "dil.png", language_dialog.frame_geometry())
        x.key("Escape")
        settle()

        about = dialog_after(["Up", "Up"])  # About
        save(x, out / "hakkinda.png", about.geometry())
        x.key("Escape")


if __name__ == "__main__":
    main()
