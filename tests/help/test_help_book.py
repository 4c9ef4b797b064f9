"""The built help books, the Turkish Yardim.chm and the English Yardim-1033.chm, read back with
libchm (its tools, and its Python binding for the full-text search): each holds every page and
picture of its sources in resources/help/<language>, a table of contents in the book's code page
and a keyword index that name every page, and pages that say what their sources say, in the
book's code page, with no link to anything missing; its full-text search finds the pages by a
word and lists them by their titles. The two books are counterparts page for page, and both lie
beside the program as plain pages too."""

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
HELP = Path(__file__).resolve().parents[2] / "resources" / "help"


def sitemap_entries(text):
    """(Name, Local) of each entry of a table of contents, (Name, [Local, ...]) of an index."""
    entries = []
    for block in re.findall(r"<OBJECT type=\"text/sitemap\">(.*?)</OBJECT>", text, re.S | re.I):
        name = re.search(r'<param name="Name" value="([^"]*)">', block, re.I).group(1)
        locals_ = re.findall(r'<param name="Local" value="([^"]*)">', block, re.I)
        entries.append((name, locals_))
    return entries


def anchors_and_links(text):
    """What a page offers and points to, whatever its language: its anchors, its links and its
    pictures, in order."""
    return (re.findall(r'<a name="([^"]+)"', text), re.findall(r'href="([^"]+)"', text),
            re.findall(r'<img src="([^"]+)"', text))


class Book:
    """The facts of one book the tests check."""

    def __init__(self, language, compiled, code_page, title, contents_first, words, searches):
        self.sources = HELP / language
        self.compiled = BUILD / compiled
        self.pages_folder = BUILD / Path(compiled).stem
        self.code_page = code_page
        self.title = title
        self.contents_first = contents_first
        # Keywords of the index, with the language's own letters where it has them.
        self.words = words
        # (word, a page it is on, the least number of pages it is on)
        self.searches = searches


TURKISH = Book("tr", "Yardim.chm", "cp1254", "Zorvant Yardım",
               ("Zorvant'a hoş geldiniz", ["index.html"]),
               ["altın", "değer girmek", "çıkış", "İnternet", "sıcaklık katsayısı",
                "web tarayıcısı"],
               [("tolerans", "bantlar.html", 8), ("Zorvant", "index.html", 10),
                ("ohm", "bantlar.html", 3)])
ENGLISH = Book("en", "Yardim-1033.chm", "cp1252", "Zorvant Help",
               ("Welcome to Zorvant", ["index.html"]),
               ["gold", "entering a value", "exit", "Internet", "temperature coefficient",
                "web browser", "Yardim-1033.chm"],
               [("tolerance", "bantlar.html", 8), ("Zorvant", "index.html", 10),
                ("browser", "hakkinda.html", 2), ("ohm", "bantlar.html", 3)])


class ReadBack:
    """A book's listing and its files, extracted into a temporary folder."""

    def __init__(self, book):
        self.folder = tempfile.TemporaryDirectory()
        self.extracted = Path(self.folder.name)
        listing = subprocess.run(["enum_chmLib", str(book.compiled)], check=True,
                                 capture_output=True, text=True).stdout
        self.names = {line.split()[-1].lstrip("/") for line in listing.splitlines()
                      if "normal file" in line}
        subprocess.run(["extract_chmLib", str(book.compiled), str(self.extracted)], check=True,
                       capture_output=True)
        self.pages = sorted(p.name for p in book.sources.glob("*.html"))
        self.pictures = sorted(str(p.relative_to(book.sources))
                               for p in book.sources.glob("resimler/*"))


class BookTests:
    """The tests of one book; each subclass names its book."""

    book: Book

    @classmethod
    def setUpClass(cls):
        cls.read_back = ReadBack(cls.book)

    @classmethod
    def tearDownClass(cls):
        cls.read_back.folder.cleanup()

    def built(self, name):
        return (self.read_back.extracted / name).read_bytes().decode(self.book.code_page)

    def source(self, name):
        return (self.book.sources / name).read_text(encoding="utf-8")

    def test_holds_every_page_picture_and_both_navigation_files(self):
        read = self.read_back
        self.assertGreaterEqual(len(read.pages), 13)
        self.assertGreaterEqual(len(read.pictures), 9)
        for name in read.pages + read.pictures + ["Yardim.hhc", "Yardim.hhk"]:
            self.assertIn(name, read.names)
        for picture in read.pictures:
            self.assertEqual((read.extracted / picture).read_bytes(),
                             (self.book.sources / picture).read_bytes(), picture)

    def test_pages_are_in_the_books_code_page_and_read_as_their_sources(self):
        charset = "windows-" + self.book.code_page[2:]
        for page in self.read_back.pages:
            built = self.built(page)
            source = self.source(page)
            self.assertIn('charset=utf-8"', source, page)
            self.assertEqual(html.unescape(built),
                             html.unescape(source.replace("charset=utf-8", "charset=" + charset)),
                             page)
            # The title as it is, not as references, which the search's list would show raw; the
            # rest ASCII, which the viewer reads rightly under every locale.
            title = re.search(r"<title>(.*)</title>\n", built)
            self.assertNotIn("&#", title.group(1), page)
            self.assertTrue((built[:title.start()] + built[title.end():]).isascii(), page)

    def test_no_page_body_carries_attributes(self):
        # The viewer's full-text search skips such a page.
        for page in self.read_back.pages:
            self.assertEqual(re.findall(r"<body\b[^>]*>", self.built(page), re.I), ["<body>"],
                             page)

    def test_contents_name_every_page_once_in_the_books_code_page(self):
        contents = self.built("Yardim.hhc")
        self.assertEqual(contents, self.source("Yardim.hhc"))
        entries = sitemap_entries(contents)
        self.assertEqual(sorted(local for _, [local] in entries), self.read_back.pages)
        self.assertEqual(entries[0], self.book.contents_first)
        # Each entry is named as its page is titled.
        for name, [local] in entries:
            self.assertIn(f"<title>{name}</title>", self.source(local), local)

    def test_index_entries_lead_to_pages_and_every_page_has_one(self):
        index = (self.read_back.extracted / "Yardim.hhk").read_text(encoding="utf-8")
        self.assertEqual(index, self.source("Yardim.hhk"))
        entries = sitemap_entries(index)
        self.assertGreaterEqual(len(entries), 30)
        reached = set()
        for name, locals_ in entries:
            self.assertTrue(locals_, name)
            for local in locals_:
                self.assertIn(local, self.read_back.pages, name)
            reached.update(locals_)
        self.assertEqual(sorted(reached), self.read_back.pages)

    def test_the_keyword_index_holds_the_languages_words(self):
        # What the viewer's Index tab lists: the keywords compiled as UTF-16.
        keywords = (self.read_back.extracted / "$WWKeywordLinks" / "BTree").read_bytes()
        for word in self.book.words:
            self.assertIn(word.encode("utf-16-le"), keywords, word)

    def test_full_text_search_finds_pages_and_lists_their_titles(self):
        book = chm.CHMFile()
        self.assertTrue(book.LoadCHM(str(self.book.compiled)))
        self.assertTrue(book.IsSearchable())
        try:
            for word, page, at_least in self.book.searches:
                found, results = book.Search(word.encode("ascii"))
                self.assertTrue(found, word)
                titles = {url.decode("ascii"): title.decode(self.book.code_page)
                          for title, url in results.items()}
                self.assertGreaterEqual(len(titles), at_least, word)
                self.assertIn(page, titles, word)
                for url, title in titles.items():
                    self.assertIn(f"<title>{title}</title>", self.source(url), url)
        finally:
            book.CloseCHM()

    def test_title_and_first_page(self):
        system = (self.read_back.extracted / "#SYSTEM").read_bytes()
        self.assertIn(self.book.title.encode(self.book.code_page), system)
        self.assertIn(b"index.html", system)

    def test_no_link_or_picture_is_missing(self):
        for page in self.read_back.pages:
            for target in re.findall(r'(?:href|src)="([^"#]+)', self.built(page)):
                self.assertIn(target, self.read_back.names, f"{page} links to {target}")
            # An anchor linked from another page is there.
            for other in self.read_back.pages:
                for anchor in re.findall(rf'href="{re.escape(page)}#([^"]+)"', self.built(other)):
                    self.assertIn(f'<a name="{anchor}"', self.built(page), f"{other} -> {anchor}")

    def test_the_pages_lie_beside_the_program_as_they_are(self):
        # For a desktop without a viewer of compiled help: the web browser reads them, in UTF-8.
        folder = self.book.pages_folder
        for name in self.read_back.pages + self.read_back.pictures + ["stil.css"]:
            self.assertEqual((folder / name).read_bytes(),
                             (self.book.sources / name).read_bytes(), name)
        self.assertFalse(list(folder.glob("*.hh?")), "the compiler's files stay out")


class TurkishBook(BookTests, unittest.TestCase):
    book = TURKISH


class EnglishBook(BookTests, unittest.TestCase):
    book = ENGLISH


class Counterparts(unittest.TestCase):
    """Every page of one book has its counterpart in the other: the same file, in the same place
    of the table of contents, with the same anchors, links and pictures."""

    def test_the_books_have_the_same_pages_and_pictures(self):
        for pattern in ["*.html", "*.css", "resimler/*", "*.hh?"]:
            turkish = sorted(p.relative_to(TURKISH.sources) for p in TURKISH.sources.glob(pattern))
            english = sorted(p.relative_to(ENGLISH.sources) for p in ENGLISH.sources.glob(pattern))
            self.assertEqual(turkish, english, pattern)
            self.assertTrue(turkish, pattern)

    def test_each_page_links_as_its_counterpart_does(self):
        for page in sorted(p.name for p in TURKISH.sources.glob("*.html")):
            self.assertEqual(
                anchors_and_links((TURKISH.sources / page).read_text(encoding="utf-8")),
                anchors_and_links((ENGLISH.sources / page).read_text(encoding="utf-8")), page)

    def test_the_contents_are_laid_out_alike(self):
        def layout(book):
            text = (book.sources / "Yardim.hhc").read_text(encoding="utf-8")
            # The nesting and the page of each entry, without the entries' names.
            return re.sub(r'<param name="Name" value="[^"]*">', "", text)
        self.assertEqual(layout(TURKISH), layout(ENGLISH))

    def test_the_pictures_show_the_same_scenes_in_each_language(self):
        # Taken anew in English: not a copy of the Turkish picture.
        for picture in sorted(TURKISH.sources.glob("resimler/*.png")):
            counterpart = ENGLISH.sources / picture.relative_to(TURKISH.sources)
            self.assertTrue(picture.read_bytes() != counterpart.read_bytes(), picture.name)


if __name__ == "__main__":
    unittest.main()
