"""The free-fall lesson in a real window, clicked as a pupil clicks it."""

import os
import sys
import unittest

from desktop import Lesson, near

PROGRAM = os.environ.get("LESSON_PROGRAM", "../../build/bin/balldrop")
YELLOW, DARK_BLUE, WHITE, BLACK = (255, 255, 0), (0, 0, 128), (255, 255, 255), (0, 0, 0)

# Layout places in window pixels (twips / 15).
OPTION_RULER_ON, OPTION_RULER_OFF = (665, 50), (665, 72)
OPTION_ALL_DATA = (668, 128)
OPTION_KEEP_TRAIL = (668, 243)
DROP_BUTTON, QUIT_BUTTON = (690, 400), (703, 480)
BALL_START = (272, 60)


def ball_at(top_twips):
    """The middle of the ball whose top is at `top_twips`."""
    return (272, top_twips // 15 + 16)


class FreeFall(unittest.TestCase):
    scale = 1

    def lesson(self):
        return Lesson(PROGRAM, scale=self.scale)

    def test_full_drop_with_trail_leaves_ball_and_markers(self):
        with self.lesson() as lesson:
            self.assertEqual(lesson.size, (int(759 * self.scale + 0.5), int(506 * self.scale + 0.5)))
            self.assertTrue(lesson.colour_at(*BALL_START, YELLOW))
            lesson.click(*OPTION_KEEP_TRAIL)
            lesson.click(*DROP_BUTTON)
            # The fall takes 7.2 s; the ball ends at its place of 7 s.
            self.assertTrue(lesson.colour_at(*ball_at(6785), YELLOW, seconds=20))
            shot = lesson.screenshot()
            for top in (1160, 1785, 2660, 3785, 5160):
                self.assertTrue(near(shot.at(*ball_at(top)), DARK_BLUE), top)
            self.assertTrue(near(shot.at(*ball_at(6785)), YELLOW), "the ball lies over its last marker")

    def test_ruler_shows_and_hides(self):
        with self.lesson() as lesson:
            self.assertTrue(lesson.colour_at(333, 20, WHITE))
            lesson.click(*OPTION_RULER_ON)
            self.assertTrue(lesson.colour_at(333, 20, BLACK))
            self.assertTrue(lesson.colour_at(310, 60, BLACK), "first tick")
            lesson.click(*OPTION_RULER_OFF)
            self.assertTrue(lesson.colour_at(333, 20, WHITE))

    def test_keyboard_alone_drops_the_ball_with_a_trail(self):
        with self.lesson() as lesson:
            # Focus starts on the tower picture; Tab goes to the observer picture, 終了,
            # the drop button, then to each option group at its choice: なし, なし, 残さない.
            lesson.key("Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Up")  # 残さない -> 残す
            lesson.key("Tab", "Tab", "Tab", "Tab", "Tab", "space")  # the results, the pictures, 終了, the drop button
            self.assertTrue(lesson.colour_at(*ball_at(6785), YELLOW, seconds=20))
            self.assertTrue(near(lesson.screenshot().at(*ball_at(3785)), DARK_BLUE))
            self.assertIsNone(lesson.process.poll(), "the lesson is still running")

    def test_an_option_answers_anywhere_in_its_rectangle(self):
        # The right ends of あり (656..720 x 40..64) and なし (656..736 x 64..83), well
        # past their captions.
        with self.lesson() as lesson:
            lesson.click(718, 52)
            self.assertTrue(lesson.colour_at(333, 20, BLACK), "あり shows the ruler")
            lesson.click(734, 74)
            self.assertTrue(lesson.colour_at(333, 20, WHITE), "なし hides it")

    def test_a_stray_key_at_start_ends_nothing(self):
        for key in ("space", "Return"):
            with self.subTest(key=key), self.lesson() as lesson:
                lesson.key(key)
                self.assertFalse(lesson.ended(seconds=1), "the lesson is still open")
                self.assertTrue(near(lesson.screenshot().at(*BALL_START), YELLOW), "and the ball was not dropped")

    def test_quit_ends_the_process(self):
        with self.lesson() as lesson:
            lesson.click(*DROP_BUTTON)
            lesson.click(*QUIT_BUTTON)
            self.assertTrue(lesson.ended())
            self.assertEqual(lesson.process.returncode, 0)


class FreeFallDoubled(FreeFall):
    """On a high-density screen the same picture, twice the size."""
    scale = 2


class FreeFallZoomed(FreeFall):
    """Zoomed to 1.5 from the command line: every control and the fall half as
    large again, and clicks land where the controls now are."""
    scale = 1.5

    def lesson(self):
        return Lesson(PROGRAM, zoom=1.5, args=["--zoom", "1.5"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
