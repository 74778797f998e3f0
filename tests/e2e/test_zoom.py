"""Full screen under a window manager, and the command-line options, in real windows."""

import os
import subprocess
import tempfile
import unittest

from desktop import Lesson, Screenshot, lessons, near, program

TRAIN = program("train")
BALLDROP = program("balldrop")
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


class WindowPlace(unittest.TestCase):
    """A 1920x1080 projector's screen under a window manager: the window stays where the
    teacher can reach all of it."""

    def on_screen(self, frame):
        x, y, w, h = frame
        return x >= 0 and y >= 0 and x + w <= 1920 and y + h <= 1080

    def test_leaving_full_screen_puts_the_window_back_where_it_was(self):
        for name, path in lessons():
            with self.subTest(name), Lesson(path, screen="1920x1080x24", window_manager=True) as lesson:
                lesson.xdotool("windowmove", "--sync", lesson.window, "300", "120")
                self.assertTrue(lesson.wait_until(lambda: lesson.placement()[1][:2] == (300, 120), seconds=5),
                                lesson.placement())
                before = lesson.placement()
                for _ in range(2):  # and again from there, with nothing creeping
                    lesson.key("F11")
                    self.assertTrue(lesson.wait_until(lambda: lesson.placement()[0] == (0, 0, 1920, 1080), seconds=5))
                    lesson.key("F11")
                    self.assertTrue(lesson.wait_until(lambda: lesson.placement() == before, seconds=5),
                                    (lesson.placement(), before))
                self.assertTrue(self.on_screen(lesson.placement()[1]))

    def test_back_at_its_own_size_the_window_stands_where_it_was(self):
        with Lesson(BALLDROP, screen="1920x1080x24", window_manager=True) as lesson:
            lesson.xdotool("windowmove", "--sync", lesson.window, "500", "300")
            self.assertTrue(lesson.wait_until(lambda: lesson.placement()[1][:2] == (500, 300), seconds=5),
                            lesson.placement())
            before = lesson.placement()
            lesson.key("ctrl+plus", "ctrl+plus", "ctrl+plus")
            self.assertTrue(lesson.wait_until(lambda: lesson.placement()[0][2:] == (1518, 1012), seconds=5),
                            lesson.placement())
            self.assertTrue(self.on_screen(lesson.placement()[1]), "moved to stay on the screen")
            lesson.key("ctrl+0")
            self.assertTrue(lesson.wait_until(lambda: lesson.placement() == before, seconds=5),
                            (lesson.placement(), before))

    def test_zooming_in_stops_at_the_largest_step_that_fits(self):
        for name, path in lessons():
            with self.subTest(name), Lesson(path, screen="1920x1080x24", window_manager=True) as lesson:
                client, frame = lesson.placement()
                layout, borders = client[2:], (frame[2] - client[2], frame[3] - client[3])
                fits = [step for step in (1, 1.25, 1.5, 2, 2.5, 3)
                        if layout[0] * step + borders[0] <= 1920 and layout[1] * step + borders[1] <= 1080]
                largest = (layout[0] * fits[-1], layout[1] * fits[-1])

                def at_largest():
                    size = lesson.placement()[0][2:]
                    return all(abs(got - wanted) <= 1 for got, wanted in zip(size, largest))

                for _ in range(6):
                    lesson.key("ctrl+plus")
                self.assertTrue(lesson.wait_until(at_largest, seconds=5), (lesson.placement(), fits[-1]))
                lesson.wait_until(lambda: False, seconds=0.5)
                self.assertTrue(at_largest(), f"{fits[-1]} is the largest step that fits")
                self.assertTrue(self.on_screen(lesson.placement()[1]), lesson.placement())


class ZoomAtTheStart(unittest.TestCase):
    """--zoom stops where the zoom keys stop, on a common school laptop's screen and a
    projector's, and says so; the window opens wholly on the screen."""

    STEPS = (1, 1.25, 1.5, 2, 2.5, 3)

    def test_a_zoom_too_large_for_the_screen_opens_at_the_largest_step_that_fits(self):
        cases = (  # program, layout, screen, --zoom, the step it opens at
            (BALLDROP, (759, 506), (1920, 1080), "3", 2),
            (BALLDROP, (759, 506), (1366, 768), "2", 1.25),
            (TRAIN, (697, 454), (1366, 768), "3", 1.5),
            (TRAIN, (697, 454), (1366, 768), "1.5", 1.5),
        )
        for program, layout, (width, height), asked, opens in cases:
            with self.subTest(program=os.path.basename(program), screen=width, zoom=asked), \
                    Lesson(program, args=["--zoom", asked], screen=f"{width}x{height}x24",
                           window_manager=True) as lesson:
                size = (int(layout[0] * opens + 0.5), int(layout[1] * opens + 0.5))
                self.assertTrue(lesson.wait_until(lambda: lesson.placement()[0][2:] == size, seconds=5),
                                (lesson.placement(), size))
                lesson.wait_until(lambda: False, seconds=0.5)
                client, frame = lesson.placement()
                self.assertEqual(client[2:], size)
                x, y, w, h = frame
                self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height, frame)
                # The keys stop at the same step: the next one would not fit with the frame.
                larger = [s for s in self.STEPS if s > opens]
                if larger:
                    extra = (w - client[2], h - client[3])
                    self.assertTrue(int(layout[0] * larger[0] + 0.5) + extra[0] > width or
                                    int(layout[1] * larger[0] + 0.5) + extra[1] > height, "a larger step fits")
                said = lesson.said()
                if float(asked) > opens:
                    self.assertIn(f"at --zoom {asked} the window would not fit", said)
                    self.assertIn(f"it opens at {opens:g}", said)
                else:
                    self.assertEqual(said.count("would not fit"), 0, said)


class Keys(unittest.TestCase):
    def test_a_run_goes_on_through_zoom_keys_and_ends_at_its_scaled_place(self):
        with Lesson(TRAIN) as lesson:
            lesson.click(*TRAIN_AUTO)
            lesson.key("ctrl+plus")
            self.assertTrue(lesson.wait_until(lambda: lesson.measure() or lesson.size == (871, 568), seconds=5),
                            lesson.size)
            lesson.scale = 1.25
            self.assertTrue(lesson.colour_at(*train_middle(128), YELLOW, seconds=15), "the run reached its end")
            lesson.key("ctrl+0")
            self.assertTrue(lesson.wait_until(lambda: lesson.measure() or lesson.size == (697, 454), seconds=5))
            lesson.scale = 1
            self.assertTrue(near(lesson.screenshot().at(*train_middle(128)), YELLOW), "and stays there at 1")

    def test_ctrl_c_puts_the_window_on_the_clipboard_as_a_picture(self):
        with Lesson(TRAIN, zoom=1.5, args=["--zoom", "1.5"]) as lesson:
            lesson.key("ctrl+c")
            png = None
            def read():
                nonlocal png
                done = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                                      env=lesson.env, capture_output=True, timeout=10)
                png = done.stdout if done.returncode == 0 and done.stdout.startswith(b"\x89PNG") else None
                return png is not None
            self.assertTrue(lesson.wait_until(read, seconds=5), "an image/png on the clipboard")
            ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png, capture_output=True,
                                 check=True, timeout=30).stdout
            picture = Screenshot(ppm, (0, 0), 1.5)
            self.assertEqual((picture.width, picture.height), (1046, 681), "the window at its zoom")
            self.assertTrue(near(picture.at(5, 5), GREEN))
            self.assertTrue(near(picture.at(*train_middle(368)), YELLOW))


class SaveDialog(unittest.TestCase):
    def test_ctrl_s_saves_through_the_desktops_dialog(self):
        with tempfile.TemporaryDirectory(prefix="lessons-save-") as folder, Lesson(BALLDROP) as lesson:
            lesson.key("ctrl+s")
            dialog = lesson.window_named("画面を保存")
            lesson.xdotool("windowfocus", "--sync", dialog)
            target = os.path.join(folder, "picture.pdf")
            lesson.key("ctrl+a")
            lesson.xdotool("type", "--delay", "20", target)
            lesson.key("Return")
            self.assertTrue(lesson.wait_until(lambda: os.path.exists(target), seconds=10), os.listdir(folder))
            stem = os.path.join(folder, "page")
            subprocess.run(["pdftoppm", "-png", "-r", "96", "-singlefile", target, stem], check=True, timeout=60)
            ppm = subprocess.run(["convert", stem + ".png", "-depth", "8", "ppm:-"], capture_output=True,
                                 check=True, timeout=30).stdout
            page = Screenshot(ppm, (0, 0), 1)
            # Points are rounded on the page, so a pixel either way.
            self.assertLessEqual(abs(page.width - 759) + abs(page.height - 506), 2, "a page the size of the window")
            self.assertTrue(near(page.at(272, 60), YELLOW), "the ball")
            for place, colour, what in (((150, 250), (110, 110, 110), "the tower's wall"),
                                        ((100, 412), (140, 25, 28), "the tower's ground"),
                                        ((210, 50), (240, 131, 35), "the thrower on the tower"),
                                        ((640, 250), (160, 160, 160), "Frame3's left edge")):
                with self.subTest(what):
                    self.assertTrue(near(page.at(*place), colour))
            # The caption's ink from the first stroke of "ボ" to the last of "跡", with
            # every character but the light long mark inked.
            inked = [x for x in range(642, 744) if any(max(page.at(x, y)) < 100 for y in range(207, 223))]
            self.assertTrue(inked and inked[0] <= 650 and inked[-1] >= 721, f"Frame3's caption, inked at {inked}")
            for left, right in ((648, 662), (679, 693), (695, 708), (709, 724)):
                self.assertTrue(any(left <= x <= right for x in inked), f"Frame3's caption from x {left} to {right}")
            self.assertEqual(sorted(os.listdir(folder)), ["page.png", "picture.pdf"], "nothing half-written beside it")


class CommandLine(unittest.TestCase):
    def run_offscreen(self, *args):
        with tempfile.TemporaryDirectory(prefix="lessons-runtime-") as runtime:
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
            return subprocess.run([BALLDROP, *args], env=env, capture_output=True, text=True, timeout=30)

    def test_a_wrong_option_is_named_and_nothing_opens(self):
        for args, says in ((["--zoom", "7"], "--zoom takes a factor from 1 to 3"),
                           (["--zoom"], "--zoom needs a factor after it"),
                           (["--zoom", "--fullscreen"], "--zoom needs a factor after it"),
                           (["--zoom="], "--zoom needs a factor after it"),
                           (["--zoom", "1,5"], "not \"1,5\""),
                           (["--big"], "unknown option \"--big\"")):
            result = self.run_offscreen(*args)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn(says, result.stderr, args)
            self.assertIn("balldrop: ", result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
