#!/usr/bin/env python3
"""Takes the pictures of docs/ from the lessons' real windows: docs/NAME.png of every
lesson in lessons.txt, which the README and its metainfo show.

    tools/screenshots.py [BUILD_DIR] [OUT_DIR]

Each lesson starts on a display of its own (Xvfb), is clicked through a run as a
pupil would (a lesson with no scene below is taken as it opens), and its window is
cut out of the screen and saved as PNG. The teacher's
picture is the whole of a 1920×1080 screen under a window manager, with the train's
run taken full screen and paused from the keyboard.
"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from desktop import Lesson, lessons  # noqa: E402


def save_window(lesson, path):
    subprocess.run(["import", "-display", lesson.display, "-window", lesson.window, path],
                   env=lesson.env, check=True, timeout=30)


def as_it_opens(program, out):
    with Lesson(program) as lesson:
        save_window(lesson, out)


def balldrop(program, out):
    with Lesson(program) as lesson:
        for place in ((665, 50), (668, 128), (668, 243), (690, 400)):  # ruler, all data, trail, drop
            lesson.click(*place)
        time.sleep(8.5)
        save_window(lesson, out)


def train(program, out):
    with Lesson(program) as lesson:
        for place in ((104, 320), (104, 352), (104, 384), (176, 384)):  # the four check boxes
            lesson.click(*place)
        lesson.click(48, 220)  # the runner, automatic
        time.sleep(6)
        save_window(lesson, out)


def train_full_screen(program, out):
    with Lesson(program, screen="1920x1080x24", window_manager=True) as lesson:
        for place in ((104, 320), (104, 352), (104, 384), (176, 384)):  # the four check boxes
            lesson.click(*place)
        lesson.click(48, 220)  # the runner, automatic
        lesson.key("F11")  # full screen; the run goes on
        time.sleep(1.6)
        lesson.key("p")  # paused, mid-run
        time.sleep(1)
        subprocess.run(["import", "-display", lesson.display, "-window", "root", out],
                       env=lesson.env, check=True, timeout=30)


SCENES = {"balldrop": balldrop, "train": train}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "docs")
    os.environ["LESSONS_BIN_DIR"] = os.path.join(build, "bin")
    os.makedirs(out, exist_ok=True)
    written = []
    for name, program in lessons():
        written.append(os.path.join(out, name + ".png"))
        SCENES.get(name, as_it_opens)(program, written[-1])
    written.append(os.path.join(out, "train-fullscreen.png"))
    train_full_screen(os.path.join(build, "bin", "train"), written[-1])
    print("wrote", ", ".join(written))


if __name__ == "__main__":
    main()
