"""The motion-graph lesson in a real window, clicked and typed as a pupil would."""

import os
import unittest

from desktop import Lesson, near

PROGRAM = os.environ.get("LESSON_PROGRAM", "../../build/bin/train")
YELLOW, CURSOR_GREEN, PAPER = (255, 255, 0), (0, 192, 0), (255, 255, 192)

# Centres of the layout's buttons and boxes, in window pixels.
INITIAL_SCREEN = (112, 108)
TRAIN_AUTO, TRAIN_MANUAL = (44, 164), (140, 164)
NEXT = (204, 220)
QUIT = (648, 36)
CHECK_TIME = (104, 384)
# gamen's drawing area starts inside its 2-pixel border at (402, 74).
GRAPH = (402, 74)


def graph(x, y):
    return (GRAPH[0] + x, GRAPH[1] + y)


def train_middle(top):
    """The middle of the train's square (20 wide, centred in its 20 x 33 box)."""
    return (280, int(top) + 16)


def cursor_at(step):
    """A point on the time cursor at `step`, halfway up the paper."""
    return graph(step + 50, 190)


class MotionGraph(unittest.TestCase):
    scale = 1

    def lesson(self):
        return Lesson(PROGRAM, scale=self.scale)

    def test_automatic_train_climbs_to_its_top(self):
        with self.lesson() as lesson:
            self.assertEqual(lesson.size, (697 * self.scale, 454 * self.scale))
            self.assertTrue(lesson.colour_at(*train_middle(368), YELLOW), "at the start line")
            self.assertTrue(lesson.colour_at(*graph(50, 120), (0, 128, 0)), "a grid line of the paper")
            lesson.click(*TRAIN_AUTO)
            # 121 steps at 20 ms: about 2.5 s.
            self.assertTrue(lesson.colour_at(*train_middle(128), YELLOW, seconds=15))
            self.assertFalse(near(lesson.screenshot().at(*train_middle(368)), YELLOW))

    def test_manual_run_waits_at_ten_seconds_for_next(self):
        with self.lesson() as lesson:
            lesson.click(*CHECK_TIME)
            lesson.click(*TRAIN_MANUAL)
            # The cursor reaches step 20 (10 s) and stands there.
            self.assertTrue(lesson.colour_at(*cursor_at(20), CURSOR_GREEN, seconds=10))
            lesson.wait_until(lambda: False, seconds=1.5)
            self.assertTrue(near(lesson.screenshot().at(*cursor_at(20)), CURSOR_GREEN), "still waiting")
            lesson.click(*NEXT)
            self.assertTrue(lesson.colour_at(*cursor_at(40), CURSOR_GREEN, seconds=10), "on to 20 s")
            self.assertFalse(near(lesson.screenshot().at(*cursor_at(20)), CURSOR_GREEN))

    def test_initial_screen_puts_everything_back(self):
        with self.lesson() as lesson:
            lesson.click(*CHECK_TIME)
            lesson.click(*TRAIN_AUTO)
            self.assertTrue(lesson.colour_at(*train_middle(128), YELLOW, seconds=15))
            lesson.click(*INITIAL_SCREEN)
            self.assertTrue(lesson.colour_at(*train_middle(368), YELLOW))
            shot = lesson.screenshot()
            # At step 120 the cursor lies over a grid line; only the line's own colour is left.
            self.assertFalse(near(shot.at(*cursor_at(120)), CURSOR_GREEN), "the time cursor is parked out of sight")
            self.assertTrue(near(shot.at(*cursor_at(110)), PAPER))
            self.assertFalse(near(shot.at(*train_middle(128)), YELLOW))

    def test_quit_ends_the_process_during_a_run(self):
        with self.lesson() as lesson:
            lesson.click(*TRAIN_MANUAL)
            lesson.click(*QUIT)
            self.assertTrue(lesson.ended())
            self.assertEqual(lesson.process.returncode, 0)

    def test_keyboard_alone_ticks_a_box_and_runs_the_train(self):
        with self.lesson() as lesson:
            # Focus starts on 初期画面 and goes down the left column; "次" is disabled
            # and skipped: 自動, 手動, ﾗﾝﾅｰ 自動, ﾗﾝﾅｰ 手動, 自動車 自動, 自動車手動,
            # then グラフ, 位置, 時間.
            lesson.key(*["Tab"] * 9, "space")
            lesson.key(*["shift+Tab"] * 8, "space")  # back up to " 列　車 自動"
            self.assertTrue(lesson.colour_at(*train_middle(128), YELLOW, seconds=15))
            self.assertTrue(near(lesson.screenshot().at(*cursor_at(120)), CURSOR_GREEN), "the time box was ticked")


class MotionGraphDoubled(MotionGraph):
    """On a high-density screen the same picture, twice the size."""
    scale = 2


class MotionGraphZoomed(MotionGraph):
    """Zoomed to 2 from the command line: the same picture, twice the size, and
    clicks land where the controls now are."""
    scale = 2

    def lesson(self):
        return Lesson(PROGRAM, zoom=2, args=["--zoom", "2"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
