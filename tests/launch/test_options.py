"""--help and --version answer at once, with no display needed, and a lesson signs
what it says with the name it was started by: the installed name, where that is not
the lesson's own. Runs the built programs."""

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
VERSION = os.environ["VERSION"]


def run(program, *args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([program, *args], env=env, capture_output=True, text=True, timeout=60)


class Options(unittest.TestCase):
    def test_help_needs_no_display_and_names_every_option(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                done = run(program, "--help")
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(done.stderr, "")
                self.assertTrue(done.stdout.startswith("Usage: " + os.path.basename(program) + " "), done.stdout)
                for option in ("--zoom F", "--fullscreen", "--help", "--version"):
                    self.assertIn(option, done.stdout)

    def test_version_is_the_changelogs(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                done = run(program, "--version")
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(done.stdout, os.path.basename(program) + " " + VERSION + "\n")

    def test_messages_carry_the_name_it_was_started_by(self):
        for program in PROGRAMS:
            with self.subTest(program=program), tempfile.TemporaryDirectory(prefix="lessons-options-") as folder:
                installed = os.path.join(folder, "kansuu-" + os.path.basename(program))
                os.symlink(os.path.abspath(program), installed)
                self.assertTrue(run(installed, "--version").stdout.startswith(os.path.basename(installed) + " "))
                done = run(installed)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertTrue(done.stderr.startswith(os.path.basename(installed) + ": "), done.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
