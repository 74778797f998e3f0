#!/usr/bin/python3
"""The page's controls as the web backend makes them (tests/web/programs/
elements_probe.cpp): what a screen reader finds, the focus order, a click that runs
its handler inside the pump, sharp drawing at a scale and a device pixel ratio that
are not whole, typed text that stays text, the window's width of a phone, and a page
that asks for nothing."""

import os
import unittest

import common
from chromium import Chromium, end_on_sigterm, near
from webkit import WebKit

GREEN, YELLOW = (0, 128, 0), (255, 255, 192)


class Elements(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = os.path.join(common.build_dir(), "tests", "web", "programs", "elements_probe.html")
        cls.browser = Chromium(width=800, height=520, scale=2).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)

    def open(self):
        page = self.browser.open(self.page)
        page.wait_for("Module.calledRun")
        return page

    def test_readers_find_each_control_by_its_role_and_name_and_the_options_in_their_group(self):
        page = self.open()
        tree = page.accessibility()
        named = {(n["role"], n["name"]) for n in tree.values()}
        for expected in [("button", "ボールを 落とす"), ("radio", "あり"), ("radio", "なし"), ("checkbox", "グラフ"),
                         ("combobox", "表示速度"), ("image", "斜塔の絵"), ("group", "目盛り")]:
            self.assertIn(expected, named)
        group = next(n for n in tree.values() if n["role"] == "group" and n["name"] == "目盛り")

        def inside(node):
            while node["parent"] in tree:
                node = tree[node["parent"]]
                if node is group:
                    return True
            return False

        radios = [n for n in tree.values() if n["role"] == "radio"]
        self.assertTrue(all(inside(n) for n in radios), "both options are inside the frame's group")
        self.assertEqual(page.requests, [page.url])

    def test_tab_goes_through_the_controls_in_their_tab_order(self):
        page = self.open()
        seen = []
        for _ in range(5):
            page.key("Tab", vk=9)
            seen.append(page.evaluate(
                "(document.activeElement.getAttribute('aria-label') || document.activeElement.textContent"
                " || document.activeElement.parentNode.textContent).trim()"))
        # The option group is one stop, at its chosen option; the drawing surface none.
        self.assertEqual(seen, ["ボールを\n落とす", "斜塔の絵", "なし", "グラフ", "表示速度"])

    def test_a_click_runs_its_handler_which_draws_sharp_lines_and_tells_the_reader(self):
        page = self.open()
        scale = page.evaluate("Module.elements.scale()")
        self.assertNotEqual(scale, int(scale), "the test is of a scale that is not whole")
        page.click_element(".lesson-button")
        page.wait_for("document.querySelector('.lesson-label').textContent == '1秒'")
        self.assertEqual(page.evaluate("document.getElementById('lesson-live').textContent"), "落下が終わりました。1回目")
        page.wait_for("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")
        image = page.screenshot()
        box = page.evaluate("(() => { const r = document.querySelector('.lesson-canvas[aria-label=グラフ]').getBoundingClientRect();"
                            " return [r.x, r.y]; })()")
        ratio = scale * 2
        column = round((box[0] + 100 * scale) * 2)
        top = round((box[1] + 30 * scale) * 2)
        colours = [image.at(column, y) for y in range(top, top + round(40 * ratio))]
        green = [c for c in colours if near(c, GREEN, 8)]
        # Two layout pixels wide at this ratio, in whole device pixels: nothing blurred
        # between the line and the paper.
        self.assertEqual(len(green), round(2 * ratio))
        self.assertTrue(all(near(c, GREEN, 8) or near(c, YELLOW, 8) for c in colours),
                        [c for c in colours if not near(c, GREEN, 8) and not near(c, YELLOW, 8)])

    def test_text_typed_into_the_list_reaches_the_handler_as_text_and_is_shown_as_text(self):
        page = self.open()
        page.click_element(".lesson-combobox input")
        page.evaluate("document.querySelector('.lesson-combobox input').select()")
        hostile = "<img src=x onerror=\"document.title='x'\">秒"
        page.type(hostile)
        page.wait_for(f"document.querySelector('.lesson-label').textContent == {hostile!r}")
        self.assertEqual(page.evaluate("document.querySelectorAll('img').length"), 0)
        self.assertEqual(page.requests, [page.url])

    def test_on_a_phone_the_lesson_is_made_smaller_to_fit_and_stays_whole(self):
        page = self.browser.open(self.page, width=390, height=844)
        page.wait_for("Module.calledRun")
        box = page.evaluate("(() => { const r = document.querySelector('.lesson-form').getBoundingClientRect();"
                            " return [r.left, r.top, r.right, r.bottom]; })()")
        self.assertLess(page.evaluate("Module.elements.scale()"), 1)
        self.assertGreaterEqual(box[0], 0)
        self.assertLessEqual(box[2], 390)
        shots = os.environ.get("LESSONS_WEB_SCREENSHOTS")
        if shots:
            with open(os.path.join(shots, "elements-phone.png"), "wb") as f:
                f.write(page.png())


class Policy(unittest.TestCase):
    """The page is whole in itself: its policy refuses it every request, and a browser
    without WebAssembly gets one sentence instead of a lesson."""

    def test_the_page_may_fetch_nothing_not_even_a_file_beside_it(self):
        page_path = os.path.join(common.build_dir(), "tests", "web", "programs", "elements_probe.html")
        with Chromium() as browser:
            page = browser.open(page_path)
            page.wait_for("Module.calledRun")
            refused = page.evaluate("""(async () => {
                const seen = [];
                document.addEventListener('securitypolicyviolation', e => seen.push(e.violatedDirective));
                try { await fetch(location.href); seen.push('fetched'); } catch (e) { seen.push('refused'); }
                const img = new Image();
                await new Promise(r => { img.onerror = r; img.onload = r; img.src = location.href + '.png'; });
                await new Promise(r => setTimeout(r, 50));
                return seen;
            })()""")
            self.assertIn("refused", refused)
            self.assertNotIn("fetched", refused)
            self.assertTrue(any(d.startswith("connect-src") for d in refused), refused)
            self.assertTrue(any(d.startswith("img-src") for d in refused), refused)
            self.assertEqual(page.requests, [page.url])
            self.assertIn("csp", page.blocked)

    def test_without_webassembly_the_page_says_so_in_one_sentence(self):
        page_path = os.path.join(common.build_dir(), "tests", "web", "programs", "elements_probe.html")
        with Chromium() as browser:
            page = browser.open(page_path, before="delete window.WebAssembly")
            self.assertEqual(page.evaluate("typeof WebAssembly"), "undefined")
            self.assertTrue(page.evaluate("!document.getElementById('no-wasm').hidden"))
            self.assertIn("WebAssembly", page.evaluate("document.getElementById('no-wasm').textContent"))
            self.assertEqual(page.evaluate("document.querySelectorAll('.lesson-form').length"), 0)


class ElementsInWebKit(unittest.TestCase):
    def test_a_click_runs_its_handler(self):
        page = os.path.join(common.build_dir(), "tests", "web", "programs", "elements_probe.html")
        with WebKit() as browser:
            browser.open(page)
            browser.wait_for("window.Module && Module.calledRun")
            browser.driver.find_element("css selector", ".lesson-button").click()
            browser.wait_for("document.querySelector('.lesson-label').textContent == '1秒'")
            self.assertEqual(browser.run("return document.getElementById('lesson-live').textContent"),
                             "落下が終わりました。1回目")


if __name__ == "__main__":
    end_on_sigterm()
    unittest.main()
