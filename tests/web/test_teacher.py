#!/usr/bin/python3
"""The core's runtime on the browser's host, with the teacher's controls in the page
(tests/web/programs/teacher_probe.cpp): pause and slow motion of a drop's timer with
the badge and the live region, the menu on the background only, the picture saved as
the desktop names it, a run started inside a run, "終了" during a run, and the menu
button of a touch screen."""

import glob
import os
import re
import shutil
import tempfile
import time
import unittest

import common
from chromium import Chromium, Image, end_on_sigterm, near
from webkit import WebKit

TICKS = "document.querySelectorAll('.lesson-label')[0].textContent"
RUNS = "document.querySelectorAll('.lesson-label')[1].textContent"
BADGE = "(b => b.hidden ? '' : b.textContent)(document.querySelector('.lesson-badge'))"
LIVE = "document.getElementById('lesson-live').textContent"


class Teacher(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.path = os.path.join(common.build_dir(), "tests", "web", "programs", "teacher_probe.html")
        cls.browser = Chromium(width=900, height=600).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)

    def open(self):
        page = self.browser.open(self.path)
        page.wait_for("Module.calledRun")
        return page

    def buttons(self, page):
        return {name: f".lesson-button:nth-of-type({i})" for i, name in enumerate(["drop", "run", "quit"], 1)}

    def press(self, page, letter):
        page.key(letter, code="Key" + letter.upper(), vk=ord(letter.upper()), text=letter)

    def test_pause_holds_the_drop_where_it_is_and_says_so_and_p_goes_on(self):
        page = self.open()
        page.click_element(self.buttons(page)["drop"])
        page.wait_for(f"Number({TICKS}) >= 2")
        self.press(page, "p")
        page.wait_for(f"{BADGE} == '一時停止中'")
        self.assertEqual(page.evaluate(LIVE), "一時停止中")
        # The menu's row is ticked, and a reader hears its name and its state once each.
        for kind in ("mousePressed", "mouseReleased"):
            page.call("Input.dispatchMouseEvent", type=kind, x=880, y=580, button="right", clickCount=1)
        row = next(n for n in page.accessibility().values() if n["role"] == "menuitemcheckbox" and "一時停止" in n["name"])
        self.assertEqual((row["name"], row["properties"].get("checked")), ("一時停止", "true"))
        page.key("Escape", vk=27)
        held = page.evaluate(TICKS)
        time.sleep(0.7)  # three periods of the timer, in which nothing may happen
        self.assertEqual(page.evaluate(TICKS), held)
        self.press(page, "p")
        page.wait_for(f"Number({TICKS}) > {held}")
        self.assertEqual(page.evaluate(BADGE), "")
        # Said as the desktop's reader says it.
        self.assertEqual(page.evaluate(LIVE), "通常の速さ")

    def test_slow_motion_runs_the_timer_at_half_and_a_quarter_then_full_speed(self):
        page = self.open()
        page.evaluate("window.tickTimes = []; new MutationObserver(() => tickTimes.push(performance.now()))"
                      ".observe(document.querySelectorAll('.lesson-label')[0], {childList: true, subtree: true,"
                      " characterData: true}); true")
        self.press(page, "s")
        page.wait_for(f"{BADGE} == 'スロー ×½'")
        self.assertEqual(page.evaluate(LIVE), "スロー 2分の1")
        page.click_element(self.buttons(page)["drop"])
        page.wait_for("tickTimes.length >= 5", 10)
        times = page.evaluate("tickTimes")
        gaps = [b - a for a, b in zip(times[1:], times[2:])]
        self.assertTrue(all(330 < g < 520 for g in gaps), gaps)
        self.press(page, "s")
        page.wait_for(f"{BADGE} == 'スロー ×¼'")
        self.press(page, "s")
        page.wait_for(f"{BADGE} == ''")

    def test_the_menu_opens_on_the_background_and_not_on_a_button(self):
        page = self.open()

        def right_click(x, y):
            for kind in ("mousePressed", "mouseReleased"):
                page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="right", clickCount=1)

        box = page.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                            "(document.querySelector('.lesson-button').getBoundingClientRect())")
        right_click(*box)
        self.assertFalse(page.evaluate("!!document.querySelector('.lesson-menu')"))
        page.evaluate("document.querySelector('.lesson-button').focus()")
        right_click(880, 580)
        labels = page.evaluate("[...document.querySelectorAll('.lesson-menu button')]"
                               ".map(b => b.firstChild.textContent)")
        self.assertEqual(labels, ["一時停止", "スロー再生 (×1 → ×½ → ×¼)", "全画面表示", "画像をコピー", "画像を保存…", "印刷…"])
        # A reader hears the menu by the desktop's name for it.
        self.assertIn(("menu", "教師用の操作"), {(n["role"], n["name"]) for n in page.accessibility().values()})
        page.key("Escape", vk=27)
        self.assertFalse(page.evaluate("!!document.querySelector('.lesson-menu')"))
        # The keyboard is back on the button it was on before the menu.
        self.assertTrue(page.evaluate("document.activeElement === document.querySelector('.lesson-button')"))

    def test_ctrl_s_downloads_the_lesson_as_a_png_named_as_on_the_desktop(self):
        page = self.open()
        folder = tempfile.mkdtemp(prefix="lessons-download-")
        try:
            self.browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
            page.call("Input.dispatchKeyEvent", type="keyDown", key="s", code="KeyS", windowsVirtualKeyCode=83,
                      modifiers=2)
            page.call("Input.dispatchKeyEvent", type="keyUp", key="s", code="KeyS", windowsVirtualKeyCode=83,
                      modifiers=2)
            deadline = time.monotonic() + 20
            while not glob.glob(os.path.join(folder, "*.png")) and time.monotonic() < deadline:
                time.sleep(0.05)
            files = glob.glob(os.path.join(folder, "*.png"))
            self.assertEqual(len(files), 1, os.listdir(folder))
            name = os.path.basename(files[0])
            self.assertRegex(name, r"^probe-\d{4}-\d\d-\d\d-\d{4}\.png$")
            self.assertIn(name, page.evaluate("document.querySelector('.lesson-notice').textContent"))
            with open(files[0], "rb") as f:
                image = Image(f.read())
            scale = page.evaluate("Module.elements.scale()")
            # The red label, and the paper's light yellow.
            self.assertTrue(near(image.at(round(150 * scale), round(22 * scale)), (255, 0, 0)))
            self.assertTrue(near(image.at(round(200 * scale), round(150 * scale)), (255, 255, 192)))
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_a_run_started_inside_a_run_ends_first_and_the_outer_one_then(self):
        page = self.open()
        page.evaluate("window.runTexts = []; new MutationObserver(ms => ms.forEach(m => m.addedNodes.forEach("
                      "n => runTexts.push(n.textContent))))"
                      ".observe(document.querySelectorAll('.lesson-label')[1], {childList: true, subtree: true,"
                      " characterData: true}); true")
        run = self.buttons(page)["run"]
        page.click_element(run)
        page.wait_for(f"{RUNS} == '1/0'")
        page.click_element(run)
        page.wait_for(f"{RUNS} == '2/2'", 10)
        # The inner run ends first; the outer one, whose end has passed meanwhile, at once.
        self.assertEqual(page.evaluate("runTexts"), ["1/0", "2/0", "2/1", "2/2"])

    def test_quitting_during_a_run_ends_the_program_and_the_page_says_so(self):
        page = self.open()
        page.click_element(self.buttons(page)["drop"])
        page.click_element(self.buttons(page)["run"])
        page.wait_for(f"{RUNS} == '1/0'")
        page.click_element(self.buttons(page)["quit"])
        page.wait_for("Module.ended")
        self.assertIn("終了しました", page.evaluate("document.getElementById('lesson-ended').textContent"))
        ticks = page.evaluate(TICKS)
        time.sleep(0.5)  # the timer's period twice over: it must not come again
        self.assertEqual(page.evaluate(TICKS), ticks)
        self.assertEqual(page.evaluate(RUNS), "1/0", "no statement of the run after End")
        self.assertFalse([m for m in page.console() if "exception" in m.lower() or "abort" in m.lower()])

    def test_a_touch_screen_has_the_menu_button_outside_the_lesson(self):
        page = self.browser.open(self.path)
        # A phone's screen, on which the menu's longest row has to wrap.
        page.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.call("Page.reload")
        page.wait_for("window.Module && Module.calledRun")
        page.wait_for("matchMedia('(pointer: coarse)').matches", 5)
        button = page.evaluate("(r => [r.left, r.top, r.right, r.bottom])"
                               "(document.querySelector('.lesson-menu-button').getBoundingClientRect())")
        lesson = page.evaluate("(r => [r.left, r.top, r.right, r.bottom])"
                               "(document.querySelector('.lesson-form').getBoundingClientRect())")
        self.assertGreater(button[2] - button[0], 0, "the button shows")
        overlaps = button[0] < lesson[2] and lesson[0] < button[2] and button[1] < lesson[3] and lesson[1] < button[3]
        self.assertFalse(overlaps, (button, lesson))
        x, y = (button[0] + button[2]) / 2, (button[1] + button[3]) / 2
        page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        page.wait_for("!!document.querySelector('.lesson-menu')")
        menu = page.evaluate("(r => [r.left, r.top, r.right, r.bottom])"
                             "(document.querySelector('.lesson-menu').getBoundingClientRect())")
        self.assertTrue(menu[0] >= 0 and menu[1] >= 0 and menu[2] <= 390 and menu[3] <= 844, menu)


class TeacherInWebKit(unittest.TestCase):
    """WebKit has no scheduler.postTask: the pump's waits end on timers and messages."""

    def test_a_run_inside_a_run_and_pause_work_there_too(self):
        path = os.path.join(common.build_dir(), "tests", "web", "programs", "teacher_probe.html")
        with WebKit() as browser:
            browser.open(path)
            browser.wait_for("window.Module && Module.calledRun")
            buttons = browser.driver.find_elements("css selector", ".lesson-button")
            buttons[1].click()
            browser.wait_for(f"{RUNS} == '1/0'")
            buttons[1].click()
            browser.wait_for(f"{RUNS} == '2/2'", 15)
            buttons[0].click()
            browser.wait_for(f"Number({TICKS}) >= 2")
            browser.run("document.body.dispatchEvent(new KeyboardEvent('keydown', {key: 'p', bubbles: true}))")
            browser.wait_for(f"{BADGE} == '一時停止中'")
            held = browser.run(f"return {TICKS}")
            time.sleep(0.7)  # three periods of the timer, in which nothing may happen
            self.assertEqual(browser.run(f"return {TICKS}"), held)


if __name__ == "__main__":
    end_on_sigterm()
    unittest.main()
