"""The teacher's controls in a real window under a window manager: the context menu,
the keys wherever the focus is, and a paused lesson that takes no clicks but still
closes."""

import unittest

from desktop import Lesson, lessons, near, program

TRAIN = program("train")
BALLDROP = program("balldrop")
BADGE_FACE = (0x30, 0x30, 0x30)
GREEN, YELLOW = (0, 128, 0), (255, 255, 0)


def badge(width):
    """A point inside the pace badge, in the top right corner of a window `width` wide."""
    return (width - 3, 8)


class Teacher(unittest.TestCase):
    def train(self):
        return Lesson(TRAIN, window_manager=True)

    def balldrop(self):
        return Lesson(BALLDROP, window_manager=True)

    def paused(self, lesson, width):
        return lesson.colour_at(*badge(width), BADGE_FACE, seconds=2)

    def not_paused(self, lesson, width):
        return lesson.wait_until(lambda: not near(lesson.screenshot().at(*badge(width)), BADGE_FACE), seconds=2)

    def right_click(self, lesson, x, y):
        lesson.xdotool("mousemove", "--sync", str(lesson.origin[0] + x), str(lesson.origin[1] + y), "click", "3")

    def test_menu_on_the_background_pauses_a_run_and_p_resumes_it(self):
        with self.train() as lesson:
            width = lesson.size[0]
            # A button has no menu: what lies beside it stays the window's green.
            self.right_click(lesson, 100, 100)
            self.assertFalse(lesson.wait_until(lambda: not near(lesson.screenshot().at(160, 110), GREEN), seconds=1))

            lesson.click(44, 164)  # " 列　車 自動"
            self.right_click(lesson, 600, 440)
            menu_item = (640, 450)
            self.assertTrue(lesson.wait_until(lambda: sum(lesson.screenshot().at(*menu_item)) > 600, seconds=3),
                            "the menu opens under the pointer")
            lesson.click(*menu_item)  # its first entry, 一時停止
            self.assertTrue(self.paused(lesson, width))
            time_display = [(x, y) for x in range(480, 556, 3) for y in range(22, 44, 3)]
            shot = lesson.screenshot()
            before = [shot.at(*p) for p in time_display]
            lesson.wait_until(lambda: False, seconds=1)
            shot = lesson.screenshot()
            self.assertEqual([shot.at(*p) for p in time_display], before, "the run stands")

            lesson.key("p")
            self.assertTrue(self.not_paused(lesson, width))
            self.assertTrue(lesson.colour_at(280, 128 + 16, YELLOW, seconds=15), "the run goes on to its end")

    def test_the_teachers_keys_work_in_the_fields_until_a_number_is_typed(self):
        with self.train() as lesson:
            width = lesson.size[0]
            lesson.click(110, 434)  # into the speed list's text, the cursor inside "20"
            lesson.key("p")
            self.assertTrue(self.paused(lesson, width), "p pauses with the cursor in the list")
            lesson.key("p")
            self.assertTrue(self.not_paused(lesson, width))
            lesson.click(500, 30)  # into the time display, which shows results
            lesson.key("p")
            self.assertTrue(self.paused(lesson, width), "p pauses from the time display")
            lesson.key("p")
            self.assertTrue(self.not_paused(lesson, width))
            lesson.click(110, 434)
            lesson.key("End", "BackSpace", "5", "p", "s")  # typing a number: the letters go in too
            lesson.wait_until(lambda: False, seconds=0.5)
            self.assertFalse(near(lesson.screenshot().at(*badge(width)), BADGE_FACE), "p and s were typed, not obeyed")
            lesson.key("Pause")
            self.assertTrue(self.paused(lesson, width))
            lesson.key("Pause")
            self.assertTrue(self.not_paused(lesson, width))
            # F11 takes the window full screen from the speed list too, and back.
            lesson.key("F11")
            self.assertTrue(lesson.wait_until(lambda: self.window_size(lesson) == (2200, 1400), seconds=5))
            lesson.key("F11")
            self.assertTrue(lesson.wait_until(lambda: self.window_size(lesson) == (697, 454), seconds=5))

    def window_size(self, lesson):
        geometry = lesson.xdotool("getwindowgeometry", "--shell", lesson.window)
        values = dict(line.split("=") for line in geometry.split())
        return (int(values["WIDTH"]), int(values["HEIGHT"]))

    def test_paused_the_drop_button_does_nothing_and_quit_ends(self):
        with self.balldrop() as lesson:
            width = lesson.size[0]
            lesson.key("p")
            self.assertTrue(self.paused(lesson, width))
            lesson.click(690, 400)  # "ボールを   落とす"
            lesson.wait_until(lambda: False, seconds=1)
            self.assertTrue(near(lesson.screenshot().at(272, 60), YELLOW), "the ball has not left")
            lesson.click(703, 480)  # "終了"
            self.assertTrue(lesson.ended())

    def test_paused_the_close_box_ends_the_lesson(self):
        with self.balldrop() as lesson:
            lesson.key("p")
            self.assertTrue(self.paused(lesson, lesson.size[0]))
            lesson.key("alt+F4")  # the window manager's close, as the close box gives it
            self.assertTrue(lesson.ended())


class EveryLesson(unittest.TestCase):
    """What the teacher's keys do in every lesson's real window."""

    def test_p_pauses_with_the_badge_and_paused_the_close_box_still_ends_it(self):
        for name, path in lessons():
            with self.subTest(name), Lesson(path, window_manager=True) as lesson:
                width = lesson.size[0]
                lesson.key("p")
                self.assertTrue(lesson.colour_at(*badge(width), BADGE_FACE, seconds=2), "the badge shows")
                lesson.key("p")
                self.assertTrue(lesson.wait_until(lambda: not near(lesson.screenshot().at(*badge(width)), BADGE_FACE),
                                                  seconds=2), "and goes")
                lesson.key("Pause")
                self.assertTrue(lesson.colour_at(*badge(width), BADGE_FACE, seconds=2), "the Pause key too")
                lesson.key("alt+F4")
                self.assertTrue(lesson.ended())
                self.assertEqual(lesson.process.returncode, 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
