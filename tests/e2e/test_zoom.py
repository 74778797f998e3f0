"""Full screen under a window manager, and the command-line options, in real windows."""

import os
import subprocess
import tempfile
import unittest

from desktop import Lesson, near

TRAIN = os.environ.get("TRAIN_PROGRAM", "../../build/bin/train")
BALLDROP = os.environ.get("BALLDROP_PROGRAM", "../../build/bin/balldrop")
GREEN, YELLOW = (0, 128, 0), (255, 255, 0)
TRAIN_AUTO = (44, 164)


def train_middle(top):
    return (280, int(top) + 16)


class FullScreen(unittest.TestCase):
    def test_train_fills_a_projector_screen_centred_and_runs(self):
        with Lesson(TRAIN, args=["--fullscreen"], screen="1920x1080x24", window_manager=True) as lesson:
            self.assertTrue(lesson.wait_until(lambda: lesson.measure() or lesson.size == (1920, 1080), seconds=10),
                            lesson.size)
            fit = min(1920 / 697, 1080 / 454)
            margin = (1920 - round(697 * fit)) // 2
            lesson.scale = fit
            lesson.measure((margin, 0))
            self.assertGreater(margin, 100)
            shot = lesson.screenshot()
            self.assertTrue(near(shot.at(-margin / fit / 2, 200), GREEN), "the margin in the window's back colour")
            self.assertTrue(near(shot.at(*train_middle(368)), YELLOW), "the train at its scaled place")
            lesson.click(*TRAIN_AUTO)
            self.assertTrue(lesson.colour_at(*train_middle(128), YELLOW, seconds=15), "a click lands where it looks")


class CommandLine(unittest.TestCase):
    def run_offscreen(self, *args):
        with tempfile.TemporaryDirectory(prefix="lessons-runtime-") as runtime:
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
            return subprocess.run([BALLDROP, *args], env=env, capture_output=True, text=True, timeout=30)

    def test_a_wrong_option_is_named_and_nothing_opens(self):
        for args, says in ((["--zoom", "7"], "--zoom takes a factor from 1 to 3"),
                           (["--zoom"], "--zoom takes a factor"),
                           (["--zoom", "1,5"], "not \"1,5\""),
                           (["--big"], "unknown option \"--big\"")):
            result = self.run_offscreen(*args)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn(says, result.stderr, args)
            self.assertIn("balldrop: ", result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
