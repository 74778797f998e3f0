"""A lesson in a real X window: its own Xvfb display, clicks and keys through
xdotool, screenshots through ImageMagick's import. Places are given in the layout's
pixels and scaled by the device pixel ratio the lesson runs at."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from process_group import own_process_group

# A test that uses these ends its displays and lessons when it is itself ended.
own_process_group()


ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def lessons():
    """Every lesson in lessons.txt, in its order, as (name, program): the program is
    in LESSONS_BIN_DIR, the build's bin/ (CTest gives it), else in build/bin/."""
    bin_dir = os.environ.get("LESSONS_BIN_DIR", os.path.join(ROOT, "build", "bin"))
    found = []
    with open(os.path.join(ROOT, "lessons.txt"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.lstrip().startswith("#"):
                name = line.split()[0]
                found.append((name, os.path.join(bin_dir, name)))
    return found


def program(name):
    """The program of the lesson `name`, as lessons() gives it."""
    return dict(lessons())[name]


class Screenshot:
    def __init__(self, ppm: bytes, origin, scale):
        # P6 header: magic, width, height, maxval, each followed by one blank, then
        # raw RGB bytes (which may themselves begin with blank-looking bytes).
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        assert fields[0] == b"P6", "expected a binary PPM"
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1:]
        self.origin = origin
        self.scale = scale

    def at(self, x, y):
        """The colour at a layout pixel of the window, as (r, g, b)."""
        sx = self.origin[0] + int(x * self.scale + self.scale / 2 - 0.5)
        sy = self.origin[1] + int(y * self.scale + self.scale / 2 - 0.5)
        i = (sy * self.width + sx) * 3
        return tuple(self.data[i:i + 3])


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


class Display:
    """An Xvfb display of its own, started with -displayfd so that it picks a free
    one, and the environment that puts a Qt program on it."""

    def __init__(self, scale=1, screen="2200x1400x24", window_manager=False):
        self.scale = scale
        self.screen = screen
        self.window_manager = window_manager
        self.wm = None

    def __enter__(self):
        read_fd, write_fd = os.pipe()
        # -noreset: an X server resets when its last client leaves, and the first
        # xprop that asks whether openbox is ready would otherwise take openbox's
        # connection down with it if openbox had not connected yet.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.runtime_dir = None
        try:
            with os.fdopen(read_fd) as f:
                number = f.readline().strip()
            if not number:
                raise RuntimeError("Xvfb did not start")
            self.display = ":" + number
            self.runtime_dir = tempfile.mkdtemp(prefix="lessons-display-")
        except BaseException:
            self.xvfb.kill()
            self.xvfb.wait()
            if self.runtime_dir:
                shutil.rmtree(self.runtime_dir, ignore_errors=True)
            raise
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                        QT_SCALE_FACTOR=str(self.scale), XDG_RUNTIME_DIR=self.runtime_dir,
                        # What the lesson and the file dialog keep for the user stays
                        # with the display and goes with it.
                        XDG_CONFIG_HOME=os.path.join(self.runtime_dir, "config"))
        self.env.pop("WAYLAND_DISPLAY", None)
        if self.window_manager:
            try:
                self.start_window_manager()
            except BaseException:
                self.__exit__(None, None, None)
                raise
        return self

    def start_window_manager(self):
        """openbox, for what only a window manager does: full screen, decorations.
        Ready once it has announced itself on the root window."""
        # What it says goes to a file, which a pipe nobody reads would not take for long.
        self.wm_log = open(os.path.join(self.runtime_dir, "openbox.log"), "w+")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=self.wm_log)
        # Generous: on a machine busy with other builds it can take a while.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.wm.poll() is not None:
                self.wm_log.seek(0)
                raise RuntimeError(f"openbox ended before it was ready (status {self.wm.returncode}): "
                                   + self.wm_log.read().strip())
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True)
            if "window id" in check.stdout:
                return
            time.sleep(0.05)
        raise RuntimeError("openbox did not start within a minute")

    def __exit__(self, *exc):
        if self.wm:
            self.wm.terminate()
            self.wm.wait()
            self.wm_log.close()
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
        return False

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True,
                              capture_output=True, text=True, timeout=30).stdout


class Lesson:
    """Starts `program` on a display of its own and ends both when done."""

    def __init__(self, program, scale=1, title="関数", zoom=1, args=(), screen="2200x1400x24",
                 window_manager=False):
        """`scale` is the screen's device pixel ratio; `zoom` the factor the lesson is
        zoomed to by `args`, such as ["--zoom", "2"]. Places scale by both."""
        self.program = program
        self.device_scale = scale
        self.scale = scale * zoom
        self.title = title
        self.args = list(args)
        self.screen = screen
        self.window_manager = window_manager

    def __enter__(self):
        self.xserver = Display(self.device_scale, self.screen, self.window_manager).__enter__()
        self.display, self.env = self.xserver.display, self.xserver.env
        self.process = self.errors = None
        try:
            self.start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def start(self):
        # What the lesson says goes where the test's own output goes, so that CTest
        # shows it beside a failure; a pipe nobody read would also stall a lesson
        # that said much.
        self.errors = open(os.path.join(self.xserver.runtime_dir, "stderr.txt"), "w+")
        self.process = subprocess.Popen([self.program, *self.args], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=self.errors)
        self.window = self.window_named(self.title)
        self.xdotool("windowfocus", "--sync", self.window)
        self.measure()
        # Give the first paint a moment to reach the screen.
        self.wait_until(lambda: self.screenshot().at(0, 0) is not None, seconds=2)

    def measure(self, layout_origin=(0, 0)):
        """Where the window is now; `layout_origin` is where the layout starts in it,
        in screen pixels (the centring margin in full screen)."""
        geometry = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=") for line in geometry.split())
        if self.window_manager:
            # Under a window manager that frames the window, xdotool counts the frame's
            # offset twice; the pointer, put at the window's own corner, says where it is.
            self.xdotool("mousemove", "--sync", "--window", self.window, "0", "0")
            values.update(line.split("=") for line in self.xdotool("getmouselocation", "--shell").split())
        self.origin = (int(values["X"]) + layout_origin[0], int(values["Y"]) + layout_origin[1])
        self.size = (int(values["WIDTH"]), int(values["HEIGHT"]))

    def placement(self):
        """Where the window's client area is on the screen, (x, y, width, height), and
        its frame around it, the same, as xwininfo and the window manager say."""
        info = subprocess.run(["xwininfo", "-id", self.window], env=self.env, check=True,
                              capture_output=True, text=True, timeout=30).stdout
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        x, y = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
        w, h = int(fields["Width"]), int(fields["Height"])
        extents = subprocess.run(["xprop", "-id", self.window, "_NET_FRAME_EXTENTS"], env=self.env,
                                 capture_output=True, text=True, timeout=30).stdout
        left, right, top, bottom = ([int(v) for v in extents.split("=")[1].split(",")]
                                    if "=" in extents else (0, 0, 0, 0))
        return (x, y, w, h), (x - left, y - top, w + left + right, h + top + bottom)

    def said(self):
        """What the lesson has written to its standard error so far."""
        self.errors.seek(0)
        return self.errors.read()

    def __exit__(self, *exc):
        if self.process:
            if self.process.poll() is None:
                self.process.kill()
            self.process.wait()
        if self.errors:
            # Shown beside a failure, as it was before it was kept.
            print(self.said(), end="", file=sys.stderr)
            self.errors.close()
        self.xserver.__exit__(*exc)
        return False

    def xdotool(self, *args):
        return self.xserver.xdotool(*args)

    def click(self, x, y):
        """A left click at a layout pixel of the window."""
        self.xdotool("mousemove", "--sync", str(self.origin[0] + int(x * self.scale)),
                     str(self.origin[1] + int(y * self.scale)), "click", "1")
        time.sleep(0.15)

    def key(self, *keys):
        for k in keys:
            self.xdotool("key", k)
            time.sleep(0.1)

    def screenshot(self):
        ppm = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:-"],
                             env=self.env, check=True, capture_output=True, timeout=30).stdout
        return Screenshot(ppm, self.origin, self.scale)

    def window_named(self, title, seconds=120):
        """The first visible window of that title, once it shows. A loaded machine may
        take long to map it, longer than one blocking xdotool search is given; a lesson
        that ended instead is told at once, with what it printed."""
        deadline = time.monotonic() + seconds
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=self.env,
                                   capture_output=True, text=True, timeout=30).stdout.split()
            if found:
                return found[0]
            if self.process.poll() is not None:
                self.errors.seek(0)
                raise RuntimeError(f"{self.program} ended with {self.process.returncode} before a window "
                                   f"named {title!r} showed: {self.errors.read()}")
            if time.monotonic() > deadline:
                raise RuntimeError(f"no window named {title!r} showed within {seconds} s")
            time.sleep(0.1)

    def wait_until(self, condition, seconds):
        """Polls until `condition` holds; the bound is a generous limit on what a
        person would see, not a timing under test."""
        deadline = time.monotonic() + seconds
        while True:
            if condition():
                return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.1)

    def colour_at(self, x, y, expected, seconds=5):
        return self.wait_until(lambda: near(self.screenshot().at(x, y), expected), seconds)

    def ended(self, seconds=5):
        return self.wait_until(lambda: self.process.poll() is not None, seconds)
