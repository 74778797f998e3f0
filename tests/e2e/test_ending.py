"""A real-window test ended from outside, as CTest ends one that runs too long
with its timeout signal, ends everything it started: the display, the window
manager, the lesson, the screen reader's buses, and its folders."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from process_group import descendants, processes

HERE = os.path.dirname(os.path.abspath(__file__))
# The lesson the screen reader's test opens first.
PROGRAM = os.environ.get("LESSON_PROGRAM", os.path.join(HERE, "..", "..", "build", "bin", "balldrop"))
SYSTEM_PYTHON = os.environ.get("LESSONS_SYSTEM_PYTHON", "")

# A test that sits in its lesson's window under a window manager until ended.
SITTING = """
import sys, time
from desktop import Lesson
with Lesson(sys.argv[1], window_manager=True):
    while True:
        time.sleep(1)
"""


def wait_until(condition, seconds):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


class EndedFromOutside(unittest.TestCase):
    def end_and_check(self, command, env, ready, signalled=True):
        """Starts `command`, waits until its processes satisfy `ready`, sends it
        SIGTERM alone (or, not `signalled`, waits for it to end by itself), and
        checks that none of what it had started is left."""
        with tempfile.TemporaryDirectory(prefix="lessons-ending-") as scratch:
            # What it says goes to this test's own output: a pipe would stay open
            # in whatever it left running.
            victim = subprocess.Popen(command, cwd=HERE, env=dict(env, TMPDIR=scratch),
                                      stdout=subprocess.DEVNULL)
            started = {}

            def left():
                now = processes()
                return {pid: command for pid, (_, start, command) in started.items()
                        if pid in now and now[pid][1] == start}

            try:
                self.assertTrue(wait_until(lambda: ready(descendants(victim.pid)), 60),
                                f"the test never got going: {sorted(c for _, _, c in descendants(victim.pid).values())}")
                started = descendants(victim.pid)
                if signalled:
                    victim.send_signal(signal.SIGTERM)
                victim.wait(timeout=60)
                self.assertTrue(wait_until(lambda: not left(), 10),
                                f"left running: {sorted(left().values())}")
                self.assertNotEqual(victim.returncode, 0)
                self.assertEqual(os.listdir(scratch), [], "its folders are removed")
            finally:
                # Whatever a broken harness left, this test does not leave too.
                if victim.poll() is None:
                    victim.kill()
                    victim.wait()
                for pid in left():
                    os.kill(pid, signal.SIGKILL)
                wait_until(lambda: not left(), 10)

    def test_a_lesson_under_a_window_manager_signalled_or_out_of_time(self):
        program = os.path.realpath(PROGRAM)

        def ready(family):
            commands = [os.path.basename(c) for _, _, c in family.values()]
            return "openbox" in commands and any(os.path.realpath(c) == program for _, _, c in family.values())

        for how, env, signalled in (("SIGTERM", {}, True), ("its own time up", {"LESSONS_TEST_TIMEOUT": "8"}, False)):
            with self.subTest(how):
                self.end_and_check([sys.executable, "-c", SITTING, PROGRAM],
                                   dict(os.environ, PYTHONPATH=HERE, **env), ready, signalled)

    @unittest.skipUnless(SYSTEM_PYTHON, "the screen reader's test needs Debian's python3 with pyatspi")
    def test_the_screen_readers_test_inside_its_session_bus(self):
        program = os.path.realpath(PROGRAM)

        def ready(family):
            return any(os.path.realpath(c) == program for _, _, c in family.values())

        self.end_and_check([SYSTEM_PYTHON, os.path.join(HERE, "test_reader.py")],
                           dict(os.environ), ready)


if __name__ == "__main__":
    unittest.main(verbosity=2)
