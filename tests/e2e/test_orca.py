"""A blind pupil's lessons, heard through Orca itself: Orca, speech-dispatcher and a
speech module on a session bus of their own with the accessibility bus, the lesson in
a real window under Xvfb and openbox, driven by the keyboard alone. What Orca says is
read from its debug log; speech goes to a null sound device.

Everything it starts is a descendant of this process, which adopts the orphans of
daemons, and is ended when the test ends, fails or is killed; what the programs keep
(settings, logs, sockets) stays in a scratch folder in the build tree, removed after."""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import unittest

from process_group import descendants

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = os.environ.get("LESSONS_BIN_DIR", os.path.join(HERE, "../../build/bin"))
BALLDROP = os.path.join(BIN, "balldrop")
TRAIN = os.path.join(BIN, "train")
SCRATCH = os.environ.get("LESSONS_ORCA_SCRATCH", os.path.join(HERE, "../../build/orca-scratch"))
WAITING = "次を押すと進みます"
# A line of the results list as Orca says it: a time and a distance.
RESULT_LINE = re.compile(r"\d+秒 ?\d+メートル")


def anything(_text):
    return True


def end_descendants():
    """Asks every descendant to end, then makes sure, and reaps them."""
    for sig, grace in ((signal.SIGTERM, 3.0), (signal.SIGKILL, 3.0)):
        left = descendants()
        for pid in left:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + grace
        while time.monotonic() < deadline:
            try:
                while os.waitpid(-1, os.WNOHANG)[0] > 0:
                    pass
            except ChildProcessError:
                pass
            if not descendants():
                return
            time.sleep(0.05)


def outer():
    """Runs the tests inside dbus-run-session in a scratch folder and, whatever
    happens, ends what they started and removes the folder."""
    # PR_SET_CHILD_SUBREAPER: a daemon that forks away stays below this process.
    ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)
    os.setpgrp()

    def stop(signum, frame):
        raise SystemExit(128 + signum)
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(sig, stop)
    # A CTest older than 3.27 kills the whole tree at once on its timeout, before
    # anything could be ended in order: the test ends itself a little earlier.
    if os.environ.get("LESSONS_TEST_TIMEOUT"):
        signal.alarm(int(os.environ["LESSONS_TEST_TIMEOUT"]))

    # A run killed outright leaves its folder; the next run takes it away.
    if os.path.isdir(SCRATCH):
        for name in os.listdir(SCRATCH):
            if name.isdigit() and not os.path.exists(f"/proc/{name}"):
                shutil.rmtree(os.path.join(SCRATCH, name), ignore_errors=True)
    scratch = os.path.abspath(os.path.join(SCRATCH, str(os.getpid())))
    code = 1
    try:
        dirs = {name: os.path.join(scratch, name) for name in ("home", "config", "data", "cache", "runtime", "tmp")}
        for path in dirs.values():
            os.makedirs(path, mode=0o700)
        env = dict(os.environ, LESSONS_ORCA_INNER=scratch, HOME=dirs["home"], XDG_CONFIG_HOME=dirs["config"],
                   XDG_DATA_HOME=dirs["data"], XDG_CACHE_HOME=dirs["cache"], XDG_RUNTIME_DIR=dirs["runtime"],
                   TMPDIR=dirs["tmp"], LANG="C.UTF-8", LC_ALL="C.UTF-8", NO_AT_BRIDGE="0")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        # The session bus's socket in the scratch folder: Debian's session.conf puts it
        # in /tmp, where a bus that is killed leaves it.
        bus_conf = os.path.join(scratch, "session.conf")
        with open(bus_conf, "w") as f:
            f.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"\n'
                    ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
                    f'<busconfig><type>session</type><keep_umask/><listen>unix:dir={dirs["runtime"]}</listen>'
                    '<auth>EXTERNAL</auth><standard_session_servicedirs/>'
                    '<policy context="default"><allow send_destination="*" eavesdrop="true"/>'
                    '<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>\n')
        child = subprocess.Popen(["dbus-run-session", "--config-file=" + bus_conf, "--", sys.executable,
                                  os.path.abspath(__file__), *sys.argv[1:]], env=env)
        code = child.wait()
    finally:
        end_descendants()
        shutil.rmtree(scratch, ignore_errors=True)
        try:
            os.rmdir(os.path.dirname(scratch))
        except OSError:
            pass
    sys.exit(code)


if __name__ == "__main__" and "LESSONS_ORCA_INNER" not in os.environ:
    outer()

sys.path.insert(0, HERE)
from desktop import Display  # noqa: E402

INNER = os.environ.get("LESSONS_ORCA_INNER", "")
SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\{.*\}$")


class Speech:
    """speech-dispatcher with the espeak-ng module, its sound to ALSA's null device."""

    def __init__(self, env):
        self.env = env
        conf = os.path.join(INNER, "speechd")
        os.makedirs(os.path.join(conf, "modules"), exist_ok=True)
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write('AudioOutputMethod "alsa"\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\n'
                    'DefaultLanguage "ja"\n')
        shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf", os.path.join(conf, "modules"))
        with open(os.path.join(env["HOME"], ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        self.socket = os.path.join(env["XDG_RUNTIME_DIR"], "speechd.sock")
        self.log = open(os.path.join(INNER, "speechd.out"), "w")
        self.process = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", conf,
             "--socket-path", self.socket, "--log-dir", os.path.join(INNER, "speechd-log"),
             "--pid-file", os.path.join(env["XDG_RUNTIME_DIR"], "speechd.pid")],
            env=env, stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 30
        while not os.path.exists(self.socket):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("speech-dispatcher did not start; see " + self.log.name)
            time.sleep(0.05)
        env["SPEECHD_ADDRESS"] = "unix_socket:" + self.socket

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.log.close()


class Orca:
    """Orca with its debug log on; `said` reads what it sent to speech."""

    count = 0

    def __init__(self, env):
        Orca.count += 1
        self.log_path = os.path.join(INNER, f"orca-{Orca.count}.log")
        self.env = env
        self.out = open(os.path.join(INNER, f"orca-{Orca.count}.out"), "w")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "orca_under_test.py"), "--debug-file=" + self.log_path,
             "--user-prefs", os.path.join(INNER, "orca-prefs")],
            env=env, stdout=self.out, stderr=subprocess.STDOUT)
        self.read_to = 0
        if not self.wait_for(lambda s: "Screen reader on." in s, seconds=60, since=0):
            raise RuntimeError("Orca did not start; see " + self.out.name)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.out.close()

    def said(self, since=0):
        """Every utterance since mark `since`, as (seconds of the day, text)."""
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return []
        out = []
        for line in lines:
            m = SPOKEN.match(line)
            if m:
                out.append((int(m[1]) * 3600 + int(m[2]) * 60 + float(m[3]), m[4]))
        return out[since:]

    def mark(self):
        return len(self.said())

    def wait_for(self, condition, seconds, since=None):
        """Waits until an utterance since `since` (now if not given) meets `condition`."""
        since = self.mark() if since is None else since
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if any(condition(text) for _, text in self.said(since)):
                return True
            time.sleep(0.1)
        return False

    def settle(self, quiet=0.6, seconds=10):
        """Waits until Orca has said nothing new for `quiet` seconds."""
        deadline = time.monotonic() + seconds
        count, since = self.mark(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.mark()
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return


class Session(unittest.TestCase):
    """A display, speech, and a lesson; Orca before or after it."""

    def start(self, program, orca_first):
        self.display = Display(screen="1600x1000x24", window_manager=True).__enter__()
        self.addCleanup(self.display.__exit__, None, None, None)
        env = dict(self.display.env)
        self.speech = Speech(env)
        self.addCleanup(self.speech.stop)
        self.env = env
        if orca_first:
            self.start_orca()
        lesson_env = dict(env)
        self.lesson = subprocess.Popen([program], env=lesson_env, stdout=subprocess.DEVNULL)
        self.addCleanup(self.end_lesson)
        window = self.xdotool("search", "--sync", "--onlyvisible", "--name", "関数").split()[0]
        self.xdotool("windowactivate", "--sync", window)
        if not orca_first:
            time.sleep(1)
            self.start_orca()

    def start_orca(self):
        self.orca = Orca(self.env)
        self.addCleanup(self.orca.stop)

    def end_lesson(self):
        if self.lesson.poll() is None:
            self.lesson.kill()
        self.lesson.wait()

    def xdotool(self, *args):
        return self.display.xdotool(*args)

    def key(self, name, settle=True, until=None):
        """One key, and what Orca said for it once it fell quiet. With `until`, Orca is
        first given time to say what meets it: on a busy machine its answer can come
        after a pause longer than the settling, and a next key sent then reaches Orca
        with this one, which it may pass over unsaid."""
        since = self.orca.mark()
        self.xdotool("key", name)
        if until is not None:
            self.orca.wait_for(until, 20, since)
        if settle:
            self.orca.settle()
        return [text for _, text in self.orca.said(since)]

    def tab_to(self, wanted, limit=30):
        """Tabs until Orca names `wanted`; returns what each Tab made it say."""
        heard = []
        for _ in range(limit):
            said = " | ".join(self.key("Tab", until=anything))
            heard.append(said)
            if wanted in said:
                return heard
        self.fail(f"Tab never reached {wanted!r}: {heard}")

    def wait_for(self, condition, seconds, since):
        ok = self.orca.wait_for(condition, seconds, since)
        self.assertTrue(ok, "not heard; Orca said: " + repr([t for _, t in self.orca.said(since)]))

    def steps(self, since, pattern):
        """The step sentences said since `since`: (time, whole second, text). A stop
        says its step with its wait at once, and is left out."""
        out = []
        for at, text in self.orca.said(since):
            m = re.search(r"(\d+)秒、" + pattern, text)
            if m and WAITING not in text:
                out.append((at, int(m[1]), text))
        return out

    def assertPaced(self, steps):
        """Once for each whole lesson second at most, and not sooner than about 0.75 s
        after the one before (Orca's log times it as it hears it, so a little less)."""
        seconds = [s for _, s, _ in steps]
        self.assertEqual(seconds, sorted(set(seconds)), steps)
        for (a, _, _), (b, _, text) in zip(steps, steps[1:]):
            self.assertGreaterEqual(b - a, 0.6, f"{text!r} came {b - a:.2f} s after the one before")


class FreeFall(Session):
    def test_a_full_drop_heard_from_tab_to_results(self):
        self.start(BALLDROP, orca_first=True)
        self.assertTrue(self.orca.wait_for(lambda s: "関数" in s, 30, since=0), self.orca.said())
        self.orca.settle()
        # Tab enters each option group at its selected choice.
        heard = self.tab_to("残さない")
        print("\nTab through the free fall:", heard)
        tabbed = " | ".join(heard)
        self.assertNotIn("すべて", tabbed)
        self.assertNotIn("not selected", tabbed)
        # The data choice to すべて with the arrow keys, then the drop.
        self.tab_to("データ表示")
        for _ in range(3):
            if "すべて" in " | ".join(self.key("Up", until=anything)):
                break
        self.tab_to("ボールを 落とす")
        since = self.orca.mark()
        self.key("space", settle=False)
        self.wait_for(lambda s: "落下が終わりました" in s, 60, since)
        self.orca.settle()
        drop = self.orca.said(since)
        print("A full drop as Orca said it:", [t for _, t in drop])
        self.assertTrue(any("落下が終わりました。ボール 落ちた距離 245メートル" in t for _, t in drop), drop)
        steps = self.steps(since, "ボール 落ちた距離 ")
        self.assertGreaterEqual(len(steps), 3, drop)
        self.assertPaced(steps)
        self.assertFalse(any("ｍ" in t for _, t in drop), "a unit said as a letter")

        # The results, line by line.
        self.tab_to("結果")
        lines = []
        for _ in range(8):
            lines.append(" | ".join(self.key("Down", until=RESULT_LINE.search)))
        print("The results list:", lines)
        read = [m for line in lines for m in re.findall(r"\d+秒\d+メートル", line)]
        expected = ["0秒0メートル", "1秒5メートル", "2秒20メートル", "3秒45メートル", "4秒80メートル", "5秒125メートル",
                    "6秒180メートル", "7秒245メートル"]
        self.assertEqual([x for i, x in enumerate(read) if x not in read[:i]], expected)

        # The teacher's pace, said as it changes.
        for key, expected in (("p", "一時停止中"), ("p", "通常の速さ"), ("s", "スロー 2分の1"), ("s", "スロー 4分の1"),
                              ("s", "通常の速さ")):
            said = " | ".join(self.key(key, until=lambda s: expected in s))
            self.assertIn(expected, said, key)

        # The status line on request: Orca's status-bar command, Orca+Enter on the
        # keypad pressed twice.
        since = self.orca.mark()
        self.xdotool("key", "--delay", "150", "KP_Insert+KP_Enter", "KP_Insert+KP_Enter")
        self.orca.settle()
        print("The status-bar command:", [t for _, t in self.orca.said(since)])
        self.assertTrue(any("落下が終わりました" in t for _, t in self.orca.said(since)), self.orca.said(since))


class MotionGraphs(Session):
    def test_a_lesson_started_first_is_read_and_a_manual_run_waits_aloud(self):
        self.start(TRAIN, orca_first=False)
        # The reader came after the lesson, and hears it at the first key.
        heard = self.tab_to("列車 手動", limit=3)
        print("\nThe lesson started before Orca:", heard)
        heard = self.tab_to("グラフ")
        self.assertIn("列車・自動車 手動", " | ".join(heard))
        self.key("space")
        self.key("shift+Tab")
        heard = self.tab_to("列車 手動")

        since = self.orca.mark()
        self.key("space", settle=False)
        self.wait_for(lambda s: WAITING in s, 60, since)
        stops = 1
        self.orca.settle()
        # Where the train stopped is said with the wait.
        self.assertTrue(any(re.search(r"10秒、列車 スタートから [\d.]+メートル。" + WAITING, t)
                            for _, t in self.orca.said(since)), self.orca.said(since))
        # Going on says nothing of its own; the next stop says it again.
        heard = self.tab_to("次")
        while True:
            mark = self.orca.mark()
            self.key("space", settle=False)
            if not self.orca.wait_for(lambda s: WAITING in s or "走行が終わりました" in s, 60, mark):
                self.fail("neither a stop nor the end: " + repr(self.orca.said(mark)))
            self.orca.settle()
            after = [t for _, t in self.orca.said(mark)]
            # Orca 48 (Debian 13) says a notification's role as an utterance of its own.
            extra = [t for t in after if t.strip() not in ("space", "notification")
                     and not re.search(r"\d+秒、列車", t) and WAITING not in t and "走行が終わりました" not in t]
            self.assertEqual(extra, [], after)
            if any("走行が終わりました" in t for t in after):
                break
            stops += 1
            self.assertEqual(sum(WAITING in t for t in after), 1, after)
            self.assertTrue(any(f"{stops * 10}秒、列車" in t and WAITING in t for t in after), after)
        run = self.orca.said(since)
        print("A manual run of the train as Orca said it:", [t for _, t in run])
        self.assertGreaterEqual(stops, 2)
        self.assertTrue(any("走行が終わりました。列車 スタートから 600メートル" in t for _, t in run), run)
        self.assertPaced(self.steps(since, "列車 スタートから "))

        self.tab_to("結果")
        self.assertIn("列車 60秒 600メートル", " | ".join(self.key("Down", until=RESULT_LINE.search)))

        # An automatic run with two objects, heard as it goes and at its end.
        self.tab_to("列車・ランナー 自動")
        since = self.orca.mark()
        self.key("space", settle=False)
        self.wait_for(lambda s: "走行が終わりました" in s, 60, since)
        self.orca.settle()
        run = self.orca.said(since)
        print("An automatic run of the train and the runner:", [t for _, t in run])
        self.assertTrue(any("走行が終わりました。列車 スタートから 600メートル、ランナー スタートから 300メートル" in t
                            for _, t in run), run)
        steps = self.steps(since, "列車 ")
        self.assertGreaterEqual(len(steps), 2, run)
        self.assertPaced(steps)
        self.assertFalse(any(WAITING in t for _, t in run), run)


if __name__ == "__main__":
    unittest.main(verbosity=2)
