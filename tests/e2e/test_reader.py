"""A pupil with a screen reader: both lessons in real windows under Xvfb, read through
the desktop's accessibility bus with pyatspi, as a screen reader reads them, and
pressed through the action interface. Runs inside dbus-run-session, which gives it a
session bus of its own; the accessibility bus is started on it as on a desktop."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

if __name__ == "__main__" and "LESSONS_READER_BUS" not in os.environ:
    # Again, inside a session bus of its own, with a runtime folder of its own for the
    # accessibility bus's socket, removed afterwards.
    from process_group import own_process_group
    own_process_group()
    runtime = tempfile.mkdtemp(prefix="lessons-reader-")
    try:
        env = dict(os.environ, LESSONS_READER_BUS="1", XDG_RUNTIME_DIR=runtime)
        code = subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), *sys.argv[1:]],
                              env=env).returncode
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(code)

# Qt speaks to the accessibility bus only when a reader is said to be running.
os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

from desktop import Lesson, lessons, program  # noqa: E402

BALLDROP = program("balldrop")
TRAIN = program("train")
WAITING = "次を押すと進みます"


def pump():
    """Lets pyatspi take in the events that keep its copy of the tree fresh."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def role_of(node):
    """A node's role as a screen reader takes it, by its number, in pyatspi's names.
    The library's own name for a role changes between releases (AT-SPI 2.56 calls a
    push button "button"); the number does not."""
    return pyatspi.role.ROLE_NAMES.get(node.getRole(), node.getRoleName())


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


class Reader:
    """A lesson on a display of its own, and its application as the bus shows it."""

    def __init__(self, program):
        self.lesson = Lesson(program)

    def __enter__(self):
        self.lesson.__enter__()
        self.app = None
        # The application registers with the bus shortly after its window shows; it
        # is known by its process, whatever desktop ID it gives itself.
        self.lesson.wait_until(self._found(self.lesson.process.pid), seconds=20)
        if self.app is None:
            self.lesson.__exit__(None, None, None)
            raise RuntimeError(f"{self.lesson.program} did not appear on the accessibility bus")
        return self

    def _found(self, pid):
        def look():
            pump()
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    self.app = app
                    return True
            return False
        return look

    def __exit__(self, *exc):
        return self.lesson.__exit__(*exc)

    def nodes(self):
        pump()
        return list(walk(self.app))

    def find(self, role, name):
        for node in self.nodes():
            if role_of(node) == role and node.name == name:
                return node
        raise AssertionError(f"no {role} named {name!r}")

    def status(self):
        for node in self.nodes():
            if role_of(node) == "status bar":
                return node.name
        raise AssertionError("no status bar")

    def wait_for_status(self, condition, seconds=30):
        return self.lesson.wait_until(lambda: condition(self.status()), seconds)

    def press(self, role, name):
        action = self.find(role, name).queryAction()
        action.doAction(0)


class FreeFallRead(unittest.TestCase):
    def test_names_and_roles(self):
        with Reader(BALLDROP) as reader:
            window = reader.app.getChildAtIndex(0)
            self.assertEqual(role_of(window), "frame")
            self.assertEqual(window.name, "４．関数(q.Zanvo)")
            # Qt's bridge shows a grouping with the panel role; its choices are its
            # children, so the two "なし" stand apart by the name of their group.
            groups = {}
            for node in reader.nodes():
                if role_of(node) == "panel" and node.name:
                    groups[node.name] = [node.getChildAtIndex(i).name for i in range(node.childCount)]
            self.assertEqual(groups, {"目盛り": ["あり", "なし"], "データ表示": ["すべて", "前半", "なし"],
                                      "ボールの跡": ["残す", "残さない"]})
            # No description repeats a name, which a reader would say twice.
            self.assertEqual(reader.find("image", "斜塔の絵").description, "")
            self.assertEqual(reader.find("image", "観察する人の絵").description, "")
            self.assertEqual(role_of(reader.find("push button", "ボールを 落とす")), "push button")
            names = [node.name for node in reader.nodes()]
            self.assertNotIn("Picture1", names)
            self.assertNotIn("Picture2", names)

    def test_a_full_drop_reads_back_its_data_lines(self):
        with Reader(BALLDROP) as reader:
            reader.press("radio button", "すべて")
            reader.press("push button", "ボールを 落とす")
            self.assertTrue(reader.wait_for_status(lambda s: s.startswith("落下が終わりました")), reader.status())
            lines = [node.name for node in reader.nodes()
                     if role_of(node) == "label" and re.fullmatch(r"\d+秒\d+メートル", node.name)]
            self.assertEqual(lines, ["0秒0メートル", "1秒5メートル", "2秒20メートル", "3秒45メートル", "4秒80メートル", "5秒125メートル", "6秒180メートル", "7秒245メートル"])
            self.assertEqual(reader.find("image", "ボール").description, "落ちた距離 245メートル")
            self.assertEqual(reader.status(), "落下が終わりました。ボール 落ちた距離 245メートル")


class MotionGraphRead(unittest.TestCase):
    def test_names_and_roles(self):
        with Reader(TRAIN) as reader:
            self.assertEqual(role_of(reader.app.getChildAtIndex(0)), "frame")
            for name in ("列車 自動", "列車 手動", "列車・ランナー 自動", "列車・ランナー 手動", "列車・自動車 自動",
                         "列車・自動車 手動", "次"):
                reader.find("push button", name)
            reader.find("label", "ランナー")
            self.assertEqual(reader.find("canvas", "グラフ").description, "点はまだありません")
            self.assertNotIn("gamen", [node.name for node in reader.nodes()])
            self.assertEqual(reader.find("image", "ランナー").description, "スタートの手前 100メートル")

    def test_a_run_ends_at_600_m_and_is_paced(self):
        with Reader(TRAIN) as reader:
            reader.press("check box", "グラフ")
            reader.press("check box", "値")
            told = {"time": [], "value": [], "places": []}
            everything = []

            def heard(event):
                source = event.source
                everything.append(event.type)
                if event.type.startswith("object:text-changed:insert") and role_of(source) == "text":
                    told["time" if source.name == "時間" else "value"].append(str(event.any_data))
                elif event.type == "object:property-change:accessible-description" and source.name == "列車":
                    told["places"].append(source.description)

            kinds = ("object:text-changed", "object:property-change", "object:state-changed")
            pyatspi.Registry.registerEventListener(heard, *kinds)
            try:
                reader.press("push button", "列車 自動")
                self.assertTrue(reader.wait_for_status(lambda s: s.startswith("走行が終わりました")), reader.status())
                pump()
            finally:
                pyatspi.Registry.deregisterEventListener(heard, *kinds)
            self.assertEqual(reader.find("image", "列車").description, "スタートから 600メートル")
            self.assertEqual(reader.find("canvas", "グラフ").description, "最後の点 列車 60秒 600メートル")
            self.assertEqual(reader.status(), "走行が終わりました。列車 スタートから 600メートル")
            # 121 steps, each of which changes both time displays. The reader hears the
            # time at most once in each whole lesson second, in order, and the last
            # time and place at the end.
            print(f"\nevents over one run: {len(everything)} in all; "
                  + ", ".join(f"{what} {len(said)}" for what, said in told.items())
                  + "; the times told: " + " ".join(text.strip() for text in told["time"]))
            for what, said in told.items():
                self.assertGreaterEqual(len(said), 1, what)
                self.assertLessEqual(len(said), 61, what)
            for what in ("time", "value"):
                seconds = [int(float(text)) for text in told[what]]
                self.assertEqual(seconds, sorted(set(seconds)), f"{what}: {told[what]}")
                self.assertEqual(told[what][-1].strip(), "60.0", what)
            self.assertEqual(told["places"][-1], "スタートから 600メートル")

    def test_a_waiting_manual_run_is_reported_and_next_clears_it(self):
        with Reader(TRAIN) as reader:
            reader.press("push button", "列車 手動")
            self.assertTrue(reader.wait_for_status(lambda s: s == WAITING), reader.status())
            self.assertEqual(reader.find("text", "時間").queryText().getText(0, -1).strip(), "10.0")
            reader.press("push button", "次")
            self.assertTrue(reader.wait_for_status(lambda s: s != WAITING), "going on clears the report")
            # And the next pause is reported again.
            self.assertTrue(reader.wait_for_status(lambda s: s == WAITING), reader.status())
            self.assertEqual(reader.find("text", "時間").queryText().getText(0, -1).strip(), "20.0")


class EveryLessonRead(unittest.TestCase):
    """What a pupil with a screen reader meets in every lesson of lessons.txt."""

    def test_every_control_is_named_and_a_click_on_the_quit_button_ends_it(self):
        for name, path in lessons():
            with self.subTest(name), Reader(path) as reader:
                window = reader.app.getChildAtIndex(0)
                self.assertEqual(window.getRoleName(), "frame")
                self.assertTrue(window.name, "the window has a caption")
                # A combo box's own line of text is read as part of the box.
                controls = [node for node in reader.nodes()
                            if node.getRoleName() in ("push button", "radio button", "check box", "combo box")
                            or node.getRoleName() == "text" and node.parent.getRoleName() != "combo box"]
                self.assertTrue(controls)
                self.assertEqual([node.getRoleName() for node in controls if not node.name.strip()], [],
                                 "every control has a name to be read")
                # A real click where the reader says the quit button is.
                quit = reader.find("push button", "終了")
                x, y, w, h = quit.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                reader.lesson.xdotool("mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click", "1")
                self.assertTrue(reader.lesson.ended(), "終了 ends the lesson")
                self.assertEqual(reader.lesson.process.returncode, 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
