"""Each lesson started where no desktop can be reached: one plain line naming the
display it tried, status 1, no abort and no core dump. Runs the built programs."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from process_group import own_process_group  # noqa: E402

# Ended from outside, the test ends the lesson it is running too.
own_process_group()

PROGRAMS = sys.argv[1:]
# A display number no X server here uses: the tests' own servers take the lowest free.
UNREACHABLE = ":65000"


class NoDisplay(unittest.TestCase):
    def start(self, program, args=(), **env):
        base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        with tempfile.TemporaryDirectory(prefix="lessons-no-display-") as folder:
            done = subprocess.run([program, *args], env=dict(base, **env), cwd=folder, capture_output=True, text=True,
                                  timeout=60)
            left = os.listdir(folder)
        return done, left

    def check(self, program, tried, args=(), **env):
        done, left = self.start(program, args, **env)
        name = os.path.basename(program)
        self.assertEqual(done.returncode, 1, "ends with status 1, not by a signal: " + done.stderr)
        lines = done.stderr.splitlines()
        self.assertEqual(len(lines), 1, done.stderr)
        self.assertTrue(lines[0].startswith(name + ": "), lines[0])
        self.assertIn(tried, lines[0])
        self.assertIn("desktop session", lines[0])
        self.assertNotIn("Reinstalling", done.stderr)
        self.assertEqual(done.stdout, "")
        self.assertEqual(left, [], "no core dump or other file left behind")
        return lines[0]

    def test_no_display_set(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                self.check(program, "DISPLAY is empty")

    def test_a_display_that_cannot_be_reached(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                self.check(program, '"' + UNREACHABLE + '"', DISPLAY=UNREACHABLE)

    def test_the_toolkits_own_option_is_named_not_the_environment(self):
        cases = [
            (["-display", UNREACHABLE], '"' + UNREACHABLE + '" (-display)'),
            (["--display", UNREACHABLE], '"' + UNREACHABLE + '" (-display)'),
            (["-platform", "nonesuch"], '"nonesuch" (-platform)'),
            (["-platform", "xcb", "-display", UNREACHABLE], '"' + UNREACHABLE + '" (-display)'),
        ]
        for program in PROGRAMS:
            for args, tried in cases:
                with self.subTest(program=program, args=args):
                    # The environment names another display, which the option overrides.
                    line = self.check(program, tried, args, DISPLAY=":65001", QT_QPA_PLATFORM="xcb")
                    self.assertNotIn("65001", line)
                    self.assertNotIn("DISPLAY", line)
                    self.assertNotIn("QT_QPA_PLATFORM", line)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
