"""The browser build's index: a teacher tells the lessons apart and finds the built ones."""

import os
import shutil
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
INDEX = os.path.join(HERE, "..", "..", "tools", "web", "index.py")
SCRATCH = os.environ.get("LESSONS_INDEX_SCRATCH", os.path.join(os.getcwd(), "index-scratch"))


def lesson(source, name, caption, words):
    os.makedirs(os.path.join(source, name))
    with open(os.path.join(source, name, "layout.h"), "w", encoding="utf-8") as f:
        f.write(f'inline constexpr FormRow window{{.caption = "{caption}", .back = green}};\n')
    if words is not None:
        with open(os.path.join(source, name, "words.txt"), "w", encoding="utf-8") as f:
            f.write(words)


class Index(unittest.TestCase):
    def setUp(self):
        shutil.rmtree(SCRATCH, ignore_errors=True)
        self.addCleanup(shutil.rmtree, SCRATCH, ignore_errors=True)
        self.source, self.out = os.path.join(SCRATCH, "source"), os.path.join(SCRATCH, "out")
        os.makedirs(self.out)
        # Two captions a pupil cannot tell apart, as the two lessons' are.
        lesson(self.source, "drop", "４．関数(q.Zanvo)", "[name]\nFree fall\n\n[name ja]\n自由落下\n\n[summary]\nx\n")
        lesson(self.source, "run", "４.関数 (by q.Zanvo)", "[name ja]\n列車とグラフ\n")
        lesson(self.source, "bare", "だけ", None)
        with open(os.path.join(self.out, "drop.html"), "w") as f:
            f.write("")

    def index(self):
        subprocess.run([sys.executable, INDEX, os.path.join(self.out, "index.html"), self.source, "drop", "run", "bare"],
                       check=True)
        with open(os.path.join(self.out, "index.html"), encoding="utf-8") as f:
            return f.read()

    def test_each_lesson_is_listed_by_its_name_and_caption(self):
        page = self.index()
        self.assertIn('<a href="drop.html">自由落下　４．関数(q.Zanvo)</a>', page)
        self.assertIn("<li>列車とグラフ　４.関数 (by q.Zanvo)（このページはまだ作られていません）</li>", page)
        self.assertIn("<li>だけ（", page, "a lesson without words goes by its caption")
        self.assertNotIn("Free fall", page)
        self.assertNotIn("[summary]", page)

    def test_no_line_break_inside_japanese_text(self):
        # A browser shows a break inside a paragraph as a space, which Japanese has none of.
        page = self.index()
        paragraph = page[page.index("<p>"):page.index("</p>")]
        self.assertNotIn("\n", paragraph)


if __name__ == "__main__":
    unittest.main()
