"""The built help book Yardim.chm, read back with libchm (its tools, and its Python binding for the
full-text search): it holds every page and picture of resources/help, a table of contents in the
book's code page and a keyword index that name every page, and pages that say what their sources
say, in the book's code page, with no link to anything missing; its full-text search finds the
pages by a word and lists them by their titles."""

import html
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from chm import chm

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

    def test_pages_are_in_the_books_code_page_and_read_as_their_sources(self):
        for page in self.pages:
            built = (self.extracted / page).read_bytes().decode(CODE_PAGE)
            source = (SOURCES / page).read_text(encoding="utf-8")
            self.assertIn('charset=utf-8"', source, page)
            self.assertEqual(html.unescape(built),
                             html.unescape(source.replace("charset=utf-8", "charset=windows-1254")),
                             page)
            # The title as it is, not as references, which the search's list would show raw; the
            # rest ASCII, which the viewer reads rightly under every locale.
            title = re.search(r"<title>(.*)</title>\n", built)
            self.assertNotIn("&#", title.group(1), page)
            self.assertTrue((built[:title.start()] + built[title.end():]).isascii(), page)

    def test_no_page_body_carries_attributes(self):
        # The viewer's full-text search skips such a page.
        for page in self.pages:
            text = (self.extracted / page).read_bytes().decode(CODE_PAGE)
            self.assertEqual(re.findall(r"<body\b[^>]*>", text, re.I), ["<body>"], page)

    def test_contents_name_every_page_once_in_the_books_code_page(self):
        contents = self.read("Yardim.hhc", CODE_PAGE)
        self.assertEqual(contents, (SOURCES / "Yardim.hhc").read_text(encoding="utf-8"))
        entries = sitemap_entries(contents)
        self.assertEqual(sorted(local for _, local in entries), self.pages)
        self.assertIn(("Renk bantlarını okumak", "bantlar.html"), entries)
        self.assertEqual(entries[0], ("Zorvant'a hoş geldiniz", "index.html"))

    def test_index_entries_lead_to_pages(self):
        index = self.read("Yardim.hhk", "utf-8")
        self.assertEqual(index, (SOURCES / "Yardim.hhk").read_text(encoding="utf-8"))
        entries = sitemap_entries(index)
        self.assertGreaterEqual(len(entries), 20)
        for name, local in entries:
            self.assertIn(local, self.pages, name)
        self.assertIn(("sıcaklık katsayısı", "bantlar.html"), entries)
        self.assertIn(("altın", "renk_tablosu.html"), entries)

    def test_the_keyword_index_holds_the_turkish_words(self):
        # What the viewer's Index tab lists: the keywords compiled as UTF-16.
        keywords = (self.extracted / "$WWKeywordLinks" / "BTree").read_bytes()
        for word in ["altın", "değer girmek", "çıkış", "İnternet", "sıcaklık katsayısı"]:
            self.assertTrue(word.encode("utf-16-le") in keywords, word)

    def test_full_text_search_finds_pages_and_lists_their_titles(self):
        book = chm.CHMFile()
        self.assertTrue(book.LoadCHM(str(BOOK)))
        self.assertTrue(book.IsSearchable())
        try:
            for word, page, at_least in [("tolerans", "bantlar.html", 8),
                                         ("Zorvant", "index.html", 10),
                                         ("ohm", "bantlar.html", 3)]:
                found, results = book.Search(word.encode("ascii"))
                self.assertTrue(found, word)
                titles = {url.decode("ascii"): title.decode(CODE_PAGE)
                          for title, url in results.items()}
                self.assertGreaterEqual(len(titles), at_least, word)
                self.assertIn(page, titles, word)
                for url, title in titles.items():
                    source = (SOURCES / url).read_text(encoding="utf-8")
                    self.assertIn(f"<title>{title}</title>", source, url)
        finally:
            book.CloseCHM()

    def test_title_and_first_page(self):
        system = (self.extracted / "#SYSTEM").read_bytes()
        self.assertIn("Zorvant Yardım".encode(CODE_PAGE), system)
        self.assertIn(b"index.html", system)

    def test_no_link_or_picture_is_missing(self):
        for page in self.pages:
            text = (self.extracted / page).read_text(encoding=CODE_PAGE)
            for target in re.findall(r'(?:href|src)="([^"#]+)', text):
                self.assertIn(target, self.names, f"{page} links to {target}")


if __name__ == "__main__":
    unittest.main()
