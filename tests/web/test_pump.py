#!/usr/bin/python3
"""The browser's event pump, as the same program built by em++ runs it under node, in
Chromium (which has scheduler.postTask) and in WebKit (which has not): handlers
nested three deep in each other's waits, in order, an exception after a resumed
wait, a timer that is never run inside itself, a long text whole; and from a page,
no request but the page itself."""

import os
import unittest

import common
from chromium import Chromium, end_on_sigterm
from webkit import WebKit


class Pump(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        build = common.build_dir()
        cls.program = os.path.join(build, "bin", "pump_probe.js")
        cls.page = os.path.join(build, "tests", "web", "programs", "pump_probe.html")

    def test_node_runs_nested_handlers_in_order(self):
        code, out = common.node(self.program)
        self.assertEqual(code, 0, out)
        self.assertIn("PASS", out.splitlines(), out)

    def test_chromium_runs_them_on_its_scheduler_and_fetches_nothing(self):
        with Chromium() as browser:
            page = browser.open(self.page)
            page.wait_for("Module.ended", 30)
            self.assertIn("PASS", page.evaluate("Module.lines"), page.console())
            self.assertTrue(page.evaluate("Module.pump.usesPostTask"))
            self.assertEqual(page.requests, [page.url])

    def test_webkit_runs_them_on_messages(self):
        with WebKit() as browser:
            browser.open(self.page)
            browser.wait_for("window.Module && Module.ended")
            self.assertIn("PASS", browser.run("return Module.lines"))
            self.assertFalse(browser.run("return Module.pump.usesPostTask"))


if __name__ == "__main__":
    end_on_sigterm()
    unittest.main()
