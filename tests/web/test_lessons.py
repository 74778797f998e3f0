#!/usr/bin/python3
"""Both lessons' pages, built from the same lesson code as the desktop's programs, in
headless Chromium from file://: the drop's ticks, places and printed lines, the ruler
and the trail; the train's six runs, a manual run's stops and "次", a run inside a
run, "終了" during a run, the speed list with typed and hostile texts; pixels at the
lesson's places, the accessibility tree, the live region, and no network request."""

import base64
import glob
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import common
from chromium import Chromium, Image, end_on_sigterm, near
from webkit import WebKit

YELLOW, PAPER = (255, 255, 0), (255, 255, 192)
WHITE, BLACK, DARK_BLUE, GREEN, CURSOR_GREEN = (255, 255, 255), (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 192, 0)

# The places the desktop's real-window tests look at (tests/e2e/test_balldrop.py and
# test_train.py), in the window's pixels: the page must show the same there.
BALL_START, RULER_TOP, FIRST_TICK = (272, 60), (333, 20), (310, 60)
TRAIL_TOPS, LAST_TOP = (1160, 1785, 2660, 3785, 5160), 6785
GRID = (452, 194)  # a grid line of the train's paper


def ball_at(top_twips):
    """The middle of the ball whose top is at `top_twips`."""
    return (272, top_twips // 15 + 16)


def train_middle(top):
    return (280, top + 16)


def cursor_at(step):
    """A point on the time cursor at `step`, halfway up the paper."""
    return (402 + step + 50, 74 + 190)


# What the page said through its live region, in order, and the ball's places on the
# form's canvas as the page is told them, with the time of each.
RECORD = """
window.said = [];
const announce = Module.elements.announce;
Module.elements.announce = m => { said.push(m); announce(m); };
window.overs = [];
const over = Module.elements.over;
Module.elements.over = (id, ops) => { overs.push([performance.now(), ops]); over(id, ops); };
true
"""
# Drops ended, and runs ended, as the live region said.
DROPS = "said.filter(s => s.startsWith('落下が終わりました')).length"
RUNS_ENDED = "said.filter(s => s.startsWith('走行が終わりました')).length"
TEXT = "(n => Module.elements.named(n).input.value.trim())"
ENABLED = "(n => !Module.elements.named(n).box.disabled)"
# A control's element's place in the lesson's pixels.
RECT = "(n => Module.elements.named(n).rect)"
# A read-only text box draws its text on the canvas under it while nobody uses it; the
# pupil's pointer gives it back to the browser, until the box loses the focus.
PAINTED = "(n => Module.elements.named(n).input.classList.contains('lesson-painted'))"
NATIVE = "(n => Module.elements.named(n).input.dispatchEvent(new PointerEvent('pointerdown')))"
UNUSED = "(n => Module.elements.named(n).input.dispatchEvent(new FocusEvent('blur')))"
# The text the C++ side gives a control, by its name.
SET_TEXT = ("((n, text) => { for (let i = 1; ; ++i) if (Module.elements.element(i) === Module.elements.named(n))"
            " return Module.elements.text(i, text), true; })")
# What is printed on the window's own canvas: [text, x, y].
PRINTED = ("(() => { const box = document.querySelector('[data-control=Form1] > .lesson-canvas');"
           " for (let i = 1; ; ++i) { const e = Module.elements.element(i); if (e === undefined) return null;"
           " if (e && e.box === box) return e.ops.filter(o => o[0] == 'text').map(o => [o[6], o[1], o[2]]); } })()")


def box_pixels(page, name):
    """The pixels of a control's box, as painted at the next frame."""
    page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")
    x, y, w, h = page.evaluate(f"(r => [r.x, r.y, r.width, r.height])(Module.elements.named({name!r}).box.getBoundingClientRect())")
    shot = page.call("Page.captureScreenshot", format="png", clip={"x": x, "y": y, "width": w, "height": h, "scale": 1})
    return Image(base64.b64decode(shot["data"])).rows


def drawn_as_by_browser(test, page, texts):
    """For each (text, painted): the train's time box given the text draws it itself if
    `painted`, in the pixels the browser's own text has there; readers read the text."""
    for text, painted in texts:
        with test.subTest(text):
            page.evaluate(f"{SET_TEXT}('Text1', {text!r})")
            page.evaluate(f"{NATIVE}('Text1')")
            test.assertFalse(page.evaluate(f"{PAINTED}('Text1')"))
            by_browser = box_pixels(page, "Text1")
            page.evaluate(f"{UNUSED}('Text1')")
            test.assertEqual(page.evaluate(f"{PAINTED}('Text1')"), painted)
            test.assertEqual(box_pixels(page, "Text1"), by_browser)
            box = next(n for n in page.accessibility().values() if n["role"] == "textbox" and n["name"] == "時間")
            test.assertEqual(box["value"], text)


class LessonPage:
    """One lesson's page at scale 1: its window fits the browser's with the page's margin."""

    def __init__(self, browser, name, width, height):
        self.page = browser.open(os.path.join(common.build_dir(), name + ".html"), width=width + 16, height=height + 16)
        self.page.wait_for("window.Module && Module.calledRun && !!Module.elements.named('Form1')")
        self.page.evaluate(RECORD)
        self.origin = self.page.evaluate("(r => [r.left, r.top])"
                                         "(document.querySelector('[data-control=Form1]').getBoundingClientRect())")
        assert self.page.evaluate("Module.elements.scale()") == 1

    def click(self, name):
        self.page.click_element(f'[data-control="{name}"]')

    def text(self, name):
        return self.page.evaluate(f"{TEXT}({name!r})")

    def type_into(self, name, text):
        self.page.evaluate(f"(e => {{ e.focus(); e.select(); }})(Module.elements.named({name!r}).input)")
        if text:
            self.page.type(text)
        else:
            self.page.key("Delete", vk=46)

    def pixel(self, x, y):
        return self.page.colour(round(self.origin[0] + x), round(self.origin[1] + y))

    def region(self, x, y, width, height):
        """The rows of pixels of a rectangle of the lesson, as painted at the next frame."""
        self.page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")
        shot = self.page.call("Page.captureScreenshot", format="png", clip={
            "x": self.origin[0] + x, "y": self.origin[1] + y, "width": width, "height": height, "scale": 1})
        return Image(base64.b64decode(shot["data"])).rows

    def colour_at(self, x, y, expected, seconds=5):
        """Whether the pixel shows `expected` within `seconds`: a canvas is drawn at the next frame."""
        deadline = time.monotonic() + seconds
        while not near(self.pixel(x, y), expected):
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True


class OnePage(unittest.TestCase):
    """One browser for the class, and a fresh page of its lesson for each test."""
    lesson_name, width, height = None, 0, 0

    @classmethod
    def setUpClass(cls):
        common.build_dir()
        cls.browser = Chromium().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)

    def setUp(self):
        self.lesson = LessonPage(self.browser, self.lesson_name, self.width, self.height)
        self.page = self.lesson.page


class BallDrop(OnePage):
    lesson_name, width, height = "balldrop", 759, 506

    def ball_tops(self):
        """Each place the yellow ball was drawn at, in order, with the time it was sent."""
        tops = []
        for at, ops in self.page.evaluate("overs"):
            ball = [op for op in ops if op[0] == "shape" and op[6] == "#ffff00"]
            if ball and (not tops or tops[-1][1] != ball[0][3]):
                tops.append((at, ball[0][3]))
        return tops

    def test_a_drop_ticks_every_200_ms_and_stops_at_the_bottom(self):
        self.assertTrue(self.lesson.colour_at(*BALL_START, YELLOW))
        self.lesson.click("Command2")
        self.page.wait_for(f"{DROPS} == 1", 15)
        self.assertEqual(self.page.evaluate("Module.elements.named('Label1').box.textContent"), " 7秒")
        tops = self.ball_tops()
        # 36 ticks: at tick t the ball's top is 5 t² + 660 twips down, a whole pixel of
        # its circle's box (4 below it) on the canvas; the first stays on its resting
        # pixel, and the 36th finds it past the bottom and stops the timer.
        expected = [int((5 * t * t + 660) / 15) + 4 for t in range(2, 36)]
        self.assertEqual([top for _, top in tops], expected)
        gaps = [b[0] - a[0] for a, b in zip(tops, tops[1:])]
        self.assertAlmostEqual(sum(gaps) / len(gaps), 200, delta=15, msg=gaps)
        time.sleep(0.6)
        self.assertEqual(len(self.ball_tops()), len(expected), "the timer stopped")
        # The ball's middle, at its last place, in the page's pixels.
        self.assertEqual(ball_at(LAST_TOP), (260 + 12, expected[-1] + 12))
        self.assertTrue(self.lesson.colour_at(*ball_at(LAST_TOP), YELLOW))
        self.assertEqual(self.page.requests, [self.page.url])

    def test_the_teachers_pause_holds_the_ball_and_p_lets_it_fall_on(self):
        self.lesson.click("Command2")
        self.page.wait_for("overs.length >= 5", 10)
        press = dict(key="p", code="KeyP", vk=ord("P"), text="p")
        self.page.key(**press)
        self.page.wait_for("document.querySelector('.lesson-badge').textContent == '一時停止中'", 5)
        held = len(self.ball_tops())
        time.sleep(0.7)  # three ticks of the timer, in which the ball must not move
        self.assertEqual(len(self.ball_tops()), held)
        self.page.key(**press)
        self.page.wait_for(f"{DROPS} == 1", 20)
        self.assertEqual(self.ball_tops()[-1][1], int((5 * 35 * 35 + 660) / 15) + 4)

    def test_printed_lines_stand_where_the_ball_was_at_each_whole_second(self):
        cases = [
            ("Option3", range(1, 8)),  # すべて: every whole second
            ("Option5", range(1, 4)),  # 前半: those before the 16th tick
        ]
        for option, seconds in cases:
            with self.subTest(option):
                drops = self.page.evaluate(DROPS)
                self.lesson.click(option)
                self.page.wait_for(f"{PRINTED}.length == 0", 5, "choosing clears the window")
                self.lesson.click("Command2")
                self.page.wait_for(f"{PRINTED}.length > 0", 5)
                # " 0秒 0ｍ" is printed again at every tick between whole seconds, and
                # looks as it did the first time.
                first = self.lesson.region(366, 50, 60, 12)
                self.page.wait_for(f"{DROPS} > {drops}", 15)
                self.assertEqual(self.lesson.region(366, 50, 60, 12), first)
                printed = {text: (round(x, 1), round(y, 1)) for text, x, y in self.page.evaluate(PRINTED)}
                expected = {" 0秒 0ｍ": (366.7, 50.7)}
                for s in seconds:
                    expected[f" {s}秒 {5 * s * s}ｍ"] = (366.7, round((125 * s * s + 660 + 150) / 15, 1))
                self.assertEqual(printed, expected)
        self.lesson.click("Option4")
        self.page.wait_for(f"{PRINTED}.length == 0", 5)

    def test_the_ruler_and_the_trail_show_as_chosen(self):
        def lines():
            ops = self.page.evaluate("(l => l.length ? l[l.length - 1][1] : [])(overs)")
            return [op for op in ops if op[0] == "line"]

        self.assertTrue(self.lesson.colour_at(*RULER_TOP, WHITE))
        self.lesson.click("Option1")
        self.page.wait_for("overs.length > 0")
        # The upright line and its 51 ticks, beside the axis line that is always there.
        self.assertEqual(len(lines()), 53)
        for place in (RULER_TOP, FIRST_TICK):
            self.assertTrue(self.lesson.colour_at(*place, BLACK), place)
        self.lesson.click("Option2")
        self.page.wait_for(f"overs[overs.length - 1][1].filter(o => o[0] == 'line').length == 1")
        self.assertTrue(self.lesson.colour_at(*RULER_TOP, WHITE))
        self.lesson.click("Option6")
        self.lesson.click("Command2")
        self.page.wait_for(f"{DROPS} == 1", 15)
        marks = [op for op in self.page.evaluate("overs[overs.length - 1][1]") if op[0] == "shape" and op[6] == "#000080"]
        self.assertEqual(len(marks), 8, "a mark for each whole second and the start")
        for top in TRAIL_TOPS:
            self.assertTrue(self.lesson.colour_at(*ball_at(top), DARK_BLUE), top)
        self.assertTrue(self.lesson.colour_at(*ball_at(LAST_TOP), YELLOW), "the ball lies over its last mark")
        self.lesson.click("Option7")
        self.page.wait_for("!overs[overs.length - 1][1].some(o => o[0] == 'shape' && o[6] == '#000080')")
        self.assertTrue(self.lesson.colour_at(*ball_at(TRAIL_TOPS[0]), WHITE), "the marks are gone")

    def control_key(self, letter):
        for kind in ("keyDown", "keyUp"):
            self.page.call("Input.dispatchKeyEvent", type=kind, key=letter, code="Key" + letter.upper(),
                           windowsVirtualKeyCode=ord(letter.upper()), modifiers=2)

    def notice(self):
        return self.page.evaluate("(n => n && !n.hidden ? n.textContent : '')(document.querySelector('.lesson-notice'))")

    def test_the_picture_saved_copied_and_printed_is_the_lesson_as_shown(self):
        self.lesson.click("Option1")
        self.lesson.click("Option6")
        self.lesson.click("Command2")
        self.page.wait_for(f"{DROPS} == 1", 15)
        self.assertTrue(self.lesson.colour_at(*ball_at(LAST_TOP), YELLOW))
        # The ball, a mark of its trail, the ruler, each frame's colour and the window's.
        places = {ball_at(LAST_TOP): YELLOW, ball_at(TRAIL_TOPS[3]): DARK_BLUE, RULER_TOP: BLACK, FIRST_TICK: BLACK,
                  (737, 60): (192, 192, 255), (737, 150): (255, 192, 255), (737, 240): (255, 255, 192), (300, 480): WHITE}
        for place, colour in places.items():
            self.assertTrue(near(self.lesson.pixel(*place), colour), (place, self.lesson.pixel(*place)))

        def shows_the_lesson(image, what):
            self.assertEqual((image.width, image.height), (759, 506), what)
            for place, colour in places.items():
                self.assertTrue(near(image.at(*place), colour), (what, place, image.at(*place)))

        folder = tempfile.mkdtemp(prefix="lessons-picture-")
        try:
            with self.subTest("saved"):
                self.browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
                self.control_key("s")
                deadline = time.monotonic() + 20
                while not glob.glob(os.path.join(folder, "*.png")) and time.monotonic() < deadline:
                    time.sleep(0.05)
                files = glob.glob(os.path.join(folder, "*.png"))
                self.assertEqual(len(files), 1, os.listdir(folder))
                self.assertRegex(os.path.basename(files[0]), r"^balldrop-\d{4}-\d\d-\d\d-\d{4}\.png$")
                with open(files[0], "rb") as f:
                    shows_the_lesson(Image(f.read()), "saved")

            with self.subTest("copied"):
                self.browser.call("Browser.grantPermissions",
                                  {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
                self.page.call("Emulation.setFocusEmulationEnabled", enabled=True)
                self.control_key("c")
                self.page.wait_for("(n => n && n.textContent == '画面をコピーしました')(document.querySelector('.lesson-notice'))",
                                   10, "the copy's notice")
                copied = self.page.evaluate(
                    "navigator.clipboard.read().then(items => items[0].getType('image/png')).then(b => b.arrayBuffer())"
                    ".then(b => { let s = ''; new Uint8Array(b).forEach(c => s += String.fromCharCode(c)); return btoa(s); })")
                shows_the_lesson(Image(base64.b64decode(copied)), "copied")

            with self.subTest("printed"):
                self.printed_alone_and_large(folder, places)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def printed_alone_and_large(self, folder, places):
        """Printed on A4 and on Letter, across, with the browser's own defaults (no
        background graphics, margins of 10 mm): one page, the lesson alone on it, whole,
        as wide as the page allows, in its colours. The teacher's badge shows while it
        is printed."""
        shown = self.page.screenshot()
        # What is not white of the lesson, in its own pixels.
        inked = [(x, y) for y in range(506) for x in range(759)
                 if not near(shown.at(self.lesson.origin[0] + x, self.lesson.origin[1] + y), WHITE)]
        left, top = min(x for x, _ in inked), min(y for _, y in inked)
        right, bottom = max(x for x, _ in inked), max(y for _, y in inked)
        self.page.key("p", code="KeyP", vk=ord("P"), text="p")
        self.page.wait_for("!document.querySelector('.lesson-badge').hidden")
        margin = round(10 / 25.4 * 96)
        for paper, size in (("A4", (8.27, 11.69)), ("Letter", (8.5, 11))):
            with self.subTest(paper):
                pdf = self.page.call("Page.printToPDF", landscape=True, paperWidth=size[0], paperHeight=size[1],
                                     printBackground=False)
                path = os.path.join(folder, paper + ".pdf")
                with open(path, "wb") as f:
                    f.write(base64.b64decode(pdf["data"]))
                subprocess.run(["pdftoppm", "-r", "96", "-png", path, os.path.join(folder, paper)], check=True)
                pages = sorted(glob.glob(os.path.join(folder, paper + "-*.png")))
                self.assertEqual(len(pages), 1, "one page")
                with open(pages[0], "rb") as f:
                    sheet = Image(f.read())
                ink = [(x, y) for y in range(sheet.height) for x in range(sheet.width)
                       if not near(sheet.at(x, y), WHITE)]
                x0, y0 = min(x for x, _ in ink), min(y for _, y in ink)
                x1, y1 = max(x for x, _ in ink), max(y for _, y in ink)
                scale = (x1 - x0) / (right - left)
                # The same picture scaled, nothing cut off and nothing beside it.
                self.assertAlmostEqual((y1 - y0) / (bottom - top), scale, delta=0.02, msg=(paper, x0, y0, x1, y1))
                self.assertGreater(759 * scale, 0.9 * (sheet.width - 2 * margin), "as wide as the page allows")
                self.assertLessEqual(x1, sheet.width - margin, "inside the page's margin")
                for (x, y), colour in places.items():
                    # The edges found may be a pixel off each: a line a pixel wide may then
                    # fall two paper pixels either side.
                    at = (round(x0 + (x - left) * scale), round(y0 + (y - top) * scale))
                    around = [sheet.at(at[0] + dx, at[1] + dy) for dx in range(-2, 3) for dy in range(-2, 3)]
                    self.assertTrue(any(near(c, colour) for c in around), (paper, (x, y), at))

    def test_the_teachers_menu_opens_on_the_window_and_its_labels_but_not_on_a_frame(self):
        # As on the desktop: a label is painted on the window, a frame is a control.
        for name, opens in [("Form1", True), ("Label1", True), ("Frame1", False), ("Frame2", False)]:
            with self.subTest(name):
                x, y = self.page.evaluate(f"(r => [r.right - 4, r.bottom - 4])"
                                          f"(Module.elements.named({name!r}).box.getBoundingClientRect())")
                for kind in ("mousePressed", "mouseReleased"):
                    self.page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="right", clickCount=1)
                self.assertEqual(self.page.evaluate("!!document.querySelector('.lesson-menu')"), opens)
                self.page.key("Escape", vk=27)

    def test_readers_find_the_groups_the_pictures_and_the_ball(self):
        tree = self.page.accessibility()
        named = {(n["role"], n["name"]) for n in tree.values()}
        for want in [("group", "目盛り"), ("radio", "あり"), ("radio", "なし"), ("group", "データ表示"), ("radio", "すべて"),
                     ("radio", "前半"), ("button", "終了"), ("image", "斜塔の絵"), ("image", "観察する人の絵"),
                     ("image", "ボール")]:
            self.assertIn(want, named)
        # Each option sits in its frame's group, as a reader moves through them.
        groups = {n["id"]: n["name"] for n in tree.values() if n["role"] == "group"}

        def group_of(node):
            while node and node["id"] not in groups:
                node = tree.get(node["parent"])
            return groups[node["id"]] if node else None

        radios = sorted((group_of(n), n["name"]) for n in tree.values() if n["role"] == "radio")
        self.assertEqual(radios, [("データ表示", "すべて"), ("データ表示", "なし"), ("データ表示", "前半"),
                                  ("ボールの跡", "残さない"), ("ボールの跡", "残す"), ("目盛り", "あり"), ("目盛り", "なし")])


class Train(OnePage):
    # Each button's run: whether it stops for "次", where the runner and the car end.
    RUNS = [
        ("Command1", [], 408, 408),
        ("Command4", [f"{s}.0" for s in range(10, 61, 10)], 408, 408),
        ("Command2", [], 248, 408),
        ("Command5", ["-10.0"] + [f"{s}.0" for s in range(0, 61, 10)], 248, 408),
        ("Command7", [], 408, 128),
        ("Command8", [f"{s}.0" for s in range(0, 61, 10)], 408, 128),
    ]

    lesson_name, width, height = "train", 697, 454

    def top(self, name):
        return self.page.evaluate(f"{RECT}({name!r})")[1]

    def ended_runs(self):
        return self.page.evaluate(RUNS_ENDED)

    def play(self, button, stops):
        """Runs `button`'s run through, pressing "次" at each stop; the stops it waited at."""
        runs = self.ended_runs()
        self.lesson.click(button)
        waited = []
        for stop in stops:
            self.page.wait_for(f"{TEXT}('Text1') == {stop!r}", 20, what=f"the stop at {stop}")
            time.sleep(0.3)  # far longer than a step: it waits there
            waited.append(self.lesson.text("Text1"))
            self.assertTrue(self.page.evaluate(f"{ENABLED}('Command6')"))
            self.lesson.click("Command6")
        self.page.wait_for(f"{RUNS_ENDED} > {runs}", 30)
        return waited

    def test_each_run_ends_with_its_objects_at_their_last_places(self):
        self.lesson.type_into("Combo1", "01")
        for button, stops, runner, car in self.RUNS:
            with self.subTest(button):
                self.assertEqual(self.play(button, stops), stops)
                self.assertEqual(self.lesson.text("Text1"), "60.0")
                self.assertEqual([self.top("Shape1(0)"), self.top("Shape1(1)"), self.top("Shape1(2)")],
                                 [128, runner, car])
        self.assertEqual(self.page.requests, [self.page.url])

    def test_a_run_started_inside_a_run_goes_first_and_the_outer_one_ends_with_it(self):
        self.lesson.click("Command1")
        self.page.wait_for(f"Number({TEXT}('Text1')) >= 10", 10)
        self.lesson.click("Command1")
        self.page.wait_for(f"{RUNS_ENDED} == 2", 20)
        self.assertEqual(self.lesson.text("Text1"), "60.0")
        self.assertEqual(self.top("Shape1(0)"), 128)
        # The train stands at its top on the screen, and no longer at the start.
        self.assertTrue(self.lesson.colour_at(*train_middle(128), YELLOW))
        self.assertFalse(near(self.lesson.pixel(*train_middle(368)), YELLOW))

    def test_the_train_the_paper_and_the_time_cursor_show_where_the_desktop_shows_them(self):
        lesson = self.lesson
        self.assertTrue(lesson.colour_at(*train_middle(368), YELLOW), "at the start line")
        self.assertTrue(lesson.colour_at(*GRID, GREEN), "a grid line of the paper")
        lesson.click("Check3")  # 時間
        lesson.click("Command4")
        # The cursor reaches step 20 (10 s) and stands there until "次".
        self.page.wait_for(f"{TEXT}('Text1') == '10.0'", 20)
        self.assertTrue(lesson.colour_at(*cursor_at(20), CURSOR_GREEN))
        time.sleep(0.3)
        self.assertTrue(near(lesson.pixel(*cursor_at(20)), CURSOR_GREEN), "still waiting")
        for stop in range(20, 61, 10):
            lesson.click("Command6")
            self.page.wait_for(f"{TEXT}('Text1') == '{stop}.0'", 20)
            if stop == 20:
                self.assertTrue(lesson.colour_at(*cursor_at(40), CURSOR_GREEN), "on to 20 s")
                self.assertFalse(near(lesson.pixel(*cursor_at(20)), CURSOR_GREEN))
        lesson.click("Command6")
        self.page.wait_for(f"{RUNS_ENDED} == 1", 20)
        self.assertTrue(lesson.colour_at(*train_middle(128), YELLOW))
        self.assertTrue(lesson.colour_at(*cursor_at(120), CURSOR_GREEN), "the time box was ticked")
        # 初期画面 puts everything back.
        lesson.click("Command3")
        self.assertTrue(lesson.colour_at(*train_middle(368), YELLOW))
        # At step 120 the cursor lies over a grid line; only the line's own colour is left.
        self.assertFalse(near(lesson.pixel(*cursor_at(120)), CURSOR_GREEN), "the time cursor is parked out of sight")
        self.assertTrue(near(lesson.pixel(*cursor_at(110)), PAPER))
        self.assertFalse(near(lesson.pixel(*train_middle(128)), YELLOW))

    def test_quitting_during_a_manual_run_ends_the_lesson(self):
        self.lesson.click("Command4")
        self.page.wait_for(f"{TEXT}('Text1') == '10.0'", 20)
        self.page.wait_for("said.some(s => s.includes('次を押すと進みます'))", 5)
        self.lesson.click("end")
        self.page.wait_for("Module.ended", 10)
        self.assertIn("終了しました", self.page.evaluate("document.getElementById('lesson-ended').textContent"))
        self.assertFalse([m for m in self.page.console() if "exception" in m.lower() or "abort" in m.lower()])
        # What is left is the sentence alone: no teacher's menu, no keys of the
        # teacher's taken from the browser, no results of a lesson that is gone, and
        # nothing to scroll.
        for kind in ("mousePressed", "mouseReleased"):
            self.page.call("Input.dispatchMouseEvent", type=kind, x=300, y=300, button="right", clickCount=1)
        self.assertFalse(self.page.evaluate("!!document.querySelector('.lesson-menu')"))
        self.page.evaluate("addEventListener('keydown', e => { window.taken = e.defaultPrevented; }); true")
        for kind in ("keyDown", "keyUp"):
            self.page.call("Input.dispatchKeyEvent", type=kind, key="s", code="KeyS", windowsVirtualKeyCode=83,
                           modifiers=2)
        self.assertIs(self.page.evaluate("window.taken"), False, "Ctrl+S is the browser's again")
        self.assertNotIn(("list", "結果"), {(n["role"], n["name"]) for n in self.page.accessibility().values()})
        self.assertLessEqual(self.page.evaluate("document.documentElement.scrollHeight"),
                             self.page.evaluate("innerHeight"))

    def test_the_speed_list_takes_any_text_as_text(self):
        # A text that is no number waits no time between steps; none of them is markup.
        for typed in ["", "abc", "-5", '<img src=x onerror="window.pwned=1">', "１０"]:
            with self.subTest(typed=typed):
                self.lesson.type_into("Combo1", typed)
                self.assertEqual(self.page.evaluate("Module.elements.named('Combo1').input.value"), typed)
                self.play("Command1", [])
                self.assertEqual(self.lesson.text("Text1"), "60.0")
        self.assertFalse(self.page.evaluate("!!window.pwned || !!document.querySelector('.lesson-form img')"))
        self.assertEqual(self.page.requests, [self.page.url])

    def test_a_read_only_box_draws_its_text_as_the_browser_would_and_readers_read_it_there(self):
        # A text too wide for the box is left to the browser, which shows its start.
        drawn_as_by_browser(self, self.page, [("0.0", True), ("-10.0", True), ("12.5", True), ("123.4", True),
                                              ("1234567890123", False)])

    def test_digits_and_blanks_take_the_widths_the_desktop_sets_them_at(self):
        # In ems of each element's own font: a label at the layout's widths, which place
        # its words; a button's caption at the font's own; a text box's digits narrowed
        # until they fit the layout's width, so that they do not overlap.
        measured = ("((name, text) => { const e = Module.elements.named(name), s = getComputedStyle(e.input || e.box);"
                    " const g = document.createElement('canvas').getContext('2d');"
                    " g.font = s.fontWeight + ' ' + s.fontSize + ' ' + s.fontFamily;"
                    " return g.measureText(text).width / parseFloat(s.fontSize); })")
        # The font's own advances of a digit and a point; the desktop narrows a font by a
        # whole percent.
        digit, own_digit, own_point = 11 / 24, 0.6299, 0.2642
        narrowed = int(100 * digit / own_digit) / 100
        for name, text, em in [("Label8", "\u3000", 2 / 3), ("Label3", "0", digit), ("Command1", "\u3000", 1),
                               ("Command1", "0", own_digit), ("Text1", "0", own_digit * narrowed),
                               ("Text1", ".", own_point * narrowed)]:
            with self.subTest(name=name, text=text):
                self.assertAlmostEqual(self.page.evaluate(f"{measured}({name!r}, {text!r})"), em, delta=0.002)

    def test_the_saved_picture_shows_the_captions_as_the_window_does(self):
        # The picture is drawn again from the elements: its buttons' words wrap as on
        # the screen, and a check box's caption too narrow to show is not in it.
        data = self.page.evaluate("Module.elements.picture().toDataURL('image/png').split(',')[1]")
        picture, screen = Image(base64.b64decode(data)), self.page.screenshot()
        ox, oy = map(round, self.lesson.origin)
        check = self.page.evaluate(f"{RECT}('Check1')")
        # The time box's number is drawn on the window's canvas, and is in the picture once.
        self.assertTrue(self.page.evaluate(f"{PAINTED}('Text1')"))
        places = {name: self.page.evaluate(f"{RECT}({name!r})") for name in ("Command1", "Command5", "Text1")}
        places["beside Check1"] = [check[0] + check[2], check[1], 40, check[3]]
        for name, (x0, y0, w, h) in places.items():
            with self.subTest(name):
                unlike = sum(max(abs(a - b) for a, b in zip(picture.at(x, y), screen.at(ox + x, oy + y))) > 80
                             for y in range(y0, y0 + h) for x in range(x0, x0 + w))
                self.assertLess(unlike / (w * h), 0.08)
        # Inside the box's edges, the number pixel for pixel.
        x0, y0, w, h = places["Text1"]
        inside = [(x, y) for y in range(y0 + 2, y0 + h - 2) for x in range(x0 + 2, x0 + w - 2)]
        self.assertEqual([picture.at(x, y) for x, y in inside], [screen.at(ox + x, oy + y) for x, y in inside])

    def test_button_captions_break_at_their_blanks_as_on_the_desktop(self):
        # As far as the lines fit inside the button's edge; an ideographic blank where
        # a line breaks goes. A caption with no blank is left to the browser, and
        # nothing is cut off.
        for name, shown in [("Command1", "列　車\n自動"), ("Command2", "列車・ﾗﾝﾅｰ\n自動"),
                            ("Command7", "列車・自動車\n自動"), ("Command3", "初期画面")]:
            with self.subTest(name):
                box = f"Module.elements.named({name!r}).box"
                self.assertEqual(self.page.evaluate(f"{box}.textContent"), shown)
                self.assertTrue(self.page.evaluate(f"{box}.scrollHeight <= {box}.clientHeight"))

    def test_a_drag_or_a_double_click_selects_nothing_but_a_boxs_own_text(self):
        def mouse(kind, x, y, clicks=1):
            self.page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=clicks,
                           buttons=1 if kind != "mouseReleased" else 0)

        def middle(name):
            return self.page.evaluate(f"(r => [r.x + r.width / 2, r.y + r.height / 2])"
                                      f"(Module.elements.named({name!r}).box.getBoundingClientRect())")

        # From the label 時間 across the buttons, then a double click on the label.
        (x0, y0), (x1, y1) = middle("Label1"), middle("Command3")
        mouse("mousePressed", x0, y0)
        for i in range(1, 11):
            mouse("mouseMoved", x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10)
        mouse("mouseReleased", x1, y1)
        for clicks in (1, 2):
            mouse("mousePressed", x0, y0, clicks)
            mouse("mouseReleased", x0, y0, clicks)
        self.assertEqual(self.page.evaluate("getSelection().toString()"), "")
        # On the list's digits, at the left of its box, and on the time box's, at its
        # right, which it draws itself until the pointer reaches it.
        for name, side, selected in [("Combo1", "r.x + 8", "20"), ("Text1", "r.right - 10", "0.0")]:
            with self.subTest(name):
                x, y = self.page.evaluate(f"(r => [{side}, r.y + r.height / 2])"
                                          f"(Module.elements.named({name!r}).input.getBoundingClientRect())")
                for clicks in (1, 2):
                    mouse("mousePressed", x, y, clicks)
                    mouse("mouseReleased", x, y, clicks)
                self.assertEqual(self.page.evaluate("(i => i.value.slice(i.selectionStart, i.selectionEnd))"
                                                    f"(Module.elements.named({name!r}).input)"), selected)

    def test_readers_find_the_controls_by_their_labels_and_the_moving_objects(self):
        named = {(n["role"], n["name"]) for n in self.page.accessibility().values()}
        # By the names the desktop's reader gives them: letters spaced out for the layout
        # read as their word ("グ　ラ　フ"), half-width kana as full-width ("ﾗﾝﾅｰ").
        for want in [("checkbox", "グラフ"), ("checkbox", "位置"), ("checkbox", "時間"), ("button", "列車 自動"),
                     ("button", "列車・ランナー 手動"), ("button", "次"), ("button", "終了"), ("button", "列車・自動車 手動"),
                     ("image", "列車"), ("image", "ランナー"), ("image", "自動車"), ("image", "グラフ"), ("list", "結果")]:
            self.assertIn(want, named)
        self.assertIn(("combobox", "表示速度"), named)
        # A check box's own caption is too narrow to show, and is not read either.
        self.assertFalse({name for _, name in named} & {"Check1", "Check2", "Check3", "Check4"})


class Titles(unittest.TestCase):
    def test_a_page_is_titled_by_its_lesson_with_or_without_webassembly(self):
        # The two windows' captions are all but alike: a tab or a bookmark names the
        # lesson, and says the same when the browser cannot run it.
        with Chromium() as browser:
            for name, title in [("balldrop", "自由落下　４．関数(q.Zanvo)"), ("train", "列車とグラフ　４.関数 (by q.Zanvo)")]:
                with self.subTest(name):
                    path = os.path.join(common.build_dir(), name + ".html")
                    page = browser.open(path)
                    page.wait_for("window.Module && Module.calledRun && !!Module.elements.named('Form1')")
                    self.assertEqual(page.evaluate("document.title"), title)
                    page = browser.open(path, before="delete window.WebAssembly")
                    page.wait_for("!document.getElementById('no-wasm').hidden")
                    self.assertEqual(page.evaluate("document.title"), title)


class AtAScale(unittest.TestCase):
    """The desktop's places again, as its doubled and zoomed windows check them: each
    lesson fitted at 1.5 on a screen of device pixel ratio 2."""

    def test_the_ball_the_ruler_the_train_and_the_grid_stand_at_their_places_scaled(self):
        build = common.build_dir()
        with Chromium(scale=2) as browser:
            for lesson, width, height, before, clicks, after in [
                    ("balldrop", 759, 506, {BALL_START: YELLOW, RULER_TOP: WHITE}, ["Option1"],
                     {RULER_TOP: BLACK, FIRST_TICK: BLACK}),
                    ("train", 697, 454, {train_middle(368): YELLOW, GRID: GREEN}, [], {})]:
                with self.subTest(lesson):
                    page = browser.open(os.path.join(build, lesson + ".html"), width=round(width * 1.5) + 16,
                                        height=round(height * 1.5) + 16)
                    page.wait_for("window.Module && Module.calledRun && !!Module.elements.named('Form1')")
                    self.assertAlmostEqual(page.evaluate("Module.elements.scale()"), 1.5, delta=0.001)
                    left, top = page.evaluate("(r => [r.left, r.top])"
                                              "(document.querySelector('[data-control=Form1]').getBoundingClientRect())")

                    def shows(places):
                        deadline = time.monotonic() + 5
                        while True:
                            # The middle of each layout pixel, which is 3 device pixels wide.
                            seen = {p: page.colour(left + (p[0] + 0.5) * 1.5, top + (p[1] + 0.5) * 1.5) for p in places}
                            if all(near(seen[p], c) for p, c in places.items()) or time.monotonic() > deadline:
                                return seen
                            time.sleep(0.05)

                    seen = shows(before)
                    self.assertTrue(all(near(seen[p], c) for p, c in before.items()), seen)
                    for name in clicks:
                        page.click_element(f'[data-control="{name}"]')
                    seen = shows(after)
                    self.assertTrue(all(near(seen[p], c) for p, c in after.items()), seen)


    def test_the_time_box_draws_its_number_as_the_browser_would_at_a_scale_of_no_whole_pixels(self):
        # Fitted at about 1.4 on a screen of ratio 1.25: the text's place falls between
        # device pixels, where the browser's layout rounds it.
        with Chromium(scale=1.25) as browser:
            page = browser.open(os.path.join(common.build_dir(), "train.html"), width=1000, height=700)
            page.wait_for("window.Module && Module.calledRun && !!Module.elements.named('Form1')")
            self.assertNotEqual(page.evaluate("Module.elements.scale() * devicePixelRatio % 1"), 0)
            drawn_as_by_browser(self, page, [("0.0", True), ("-10.0", True), ("12.5", True)])


class InWebKit(unittest.TestCase):
    """The engine family of the iPad's browsers: each page loads, the ball drops, and
    the train runs by hand with "次"."""

    def test_each_page_loads_drops_and_runs_by_hand(self):
        build = common.build_dir()
        with WebKit() as browser:
            def click(name):
                browser.driver.find_element("css selector", f'[data-control="{name}"]').click()

            browser.open(os.path.join(build, "balldrop.html"))
            browser.wait_for("window.Module && Module.calledRun && !!Module.elements.named('Form1')")
            browser.run(RECORD)
            click("Command2")
            browser.wait_for(f"{DROPS} == 1", 20)
            self.assertEqual(browser.run("return Module.elements.named('Label1').box.textContent"), " 7秒")

            browser.open(os.path.join(build, "train.html"))
            browser.wait_for("window.Module && Module.calledRun && !!Module.elements.named('Form1')")
            browser.run(RECORD)
            speed = browser.driver.find_element("css selector", '[data-control="Combo1"] input')
            speed.clear()
            speed.send_keys("01")
            click("Command4")
            for stop in range(10, 61, 10):
                browser.wait_for(f"{TEXT}('Text1') == '{stop}.0'", 20)
                click("Command6")
            browser.wait_for(f"{RUNS_ENDED} == 1", 20)
            self.assertEqual(browser.run(f"return {TEXT}('Text1')"), "60.0")


if __name__ == "__main__":
    end_on_sigterm()
    unittest.main()
