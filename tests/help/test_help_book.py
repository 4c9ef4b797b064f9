"""The built help book Yardim.chm, read back with libchm's tools: it holds every page and picture
of resources/help, a table of contents and an index in the book's code page that name every page,
and pages that say what their sources say, with no link to anything missing."""

import html
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True

BUILD = Path(os.environ.get("ZORVANT_BUILD_DIR", "build"))
SOURCES = Path(__file__).resolve().parents[2] / "resources" / "help"
BOOK = BUILD / "Yardim.chm"
CODE_PAGE = "cp1254"  # of the book's language, Turkish (0x41F)


def sitemap_entries(text):
    """(Name, Local) of each entry of a table of contents or an index."""
    entries = []
    for block in re.findall(r"<OBJECT type=\"text/sitemap\">(.*?)</OBJECT>", text, re.S | re.I):
        params = dict(re.findall(r'<param name="(\w+)" value="([^"]*)">', block, re.I))
        entries.append((params.get("Name"), params.get("Local")))
    return entries


class HelpBook(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.extracted = Path(cls.folder.name)
        listing = subprocess.run(["enum_chmLib", str(BOOK)], check=True, capture_output=True,
                                 text=True).stdout
        cls.names = {line.split()[-1].lstrip("/") for line in listing.splitlines()
                     if "normal file" in line}
        subprocess.run(["extract_chmLib", str(BOOK), str(cls.extracted)], check=True,
                       capture_output=True)
        cls.pages = sorted(p.name for p in SOURCES.glob("*.html"))
        cls.pictures = sorted(str(p.relative_to(SOURCES)) for p in SOURCES.glob("resimler/*"))

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def read(self, name, encoding):
        return (self.extracted / name).read_bytes().decode(encoding)

    def test_holds_every_page_picture_and_both_navigation_files(self):
        self.assertGreaterEqual(len(self.pages), 12)
        for name in self.pages + self.pictures + ["Yardim.hhc", "Yardim.hhk"]:
            self.assertIn(name, self.names)
        for picture in self.pictures:
            self.assertEqual((self.extracted / picture).read_bytes(),
                             (SOURCES / picture).read_bytes(), picture)

    def test_pages_are_ascii_and_read_as_their_sources(self):
        for page in self.pages:
            built = (self.extracted / page).read_bytes()
            self.assertTrue(built.isascii(), page)
            self.assertEqual(html.unescape(built.decode("ascii")),
                             html.unescape((SOURCES / page).read_text(encoding="utf-8")), page)

    def test_contents_name_every_page_once_in_the_books_code_page(self):
        contents = self.read("Yardim.hhc", CODE_PAGE)
        self.assertEqual(contents, (SOURCES / "Yardim.hhc").read_text(encoding="utf-8"))
        entries = sitemap_entries(contents)
        self.assertEqual(sorted(local for _, local in entries), self.pages)
        self.assertIn(("Renk bantlarını okumak", "bantlar.html"), entries)
        self.assertEqual(entries[0], ("Zorvant'a hoş geldiniz", "index.html"))

    def test_index_entries_lead_to_pages(self):
        index = self.read("Yardim.hhk", CODE_PAGE)
        self.assertEqual(index, (SOURCES / "Yardim.hhk").read_text(encoding="utf-8"))
        entries = sitemap_entries(index)
        self.assertGreaterEqual(len(entries), 20)
        for name, local in entries:
            self.assertIn(local, self.pages, name)
        self.assertIn(("sıcaklık katsayısı", "bantlar.html"), entries)

    def test_title_and_first_page(self):
        system = (self.extracted / "#SYSTEM").read_bytes()
        self.assertIn("Zorvant Yardım".encode(CODE_PAGE), system)
        self.assertIn(b"index.html", system)

    def test_no_link_or_picture_is_missing(self):
        for page in self.pages:
            text = (self.extracted / page).read_text(encoding="ascii")
            for target in re.findall(r'(?:href|src)="([^"#]+)', text):
                self.assertIn(target, self.names, f"{page} links to {target}")


if __name__ == "__main__":
    unittest.main()
