"""Each lesson's window as a taskbar sees it: the class in WM_CLASS is the desktop
ID, which the menu entry names in StartupWMClass, and _NET_WM_ICON carries the
icons drawn for the menu, pixel for pixel."""

import os
import subprocess
import unittest

from desktop import Lesson

PROGRAM = os.environ["LESSON_PROGRAM"]
DESKTOP_ID = os.environ["LESSON_ID"]
DESKTOP_FILE = os.environ["LESSON_DESKTOP_FILE"]
ICON_DIR = os.environ["LESSON_ICON_DIR"]   # ID-48.png and so on, as drawn for the menu
SIZES = (48, 64, 256)


def desktop_value(key):
    group = None
    with open(DESKTOP_FILE, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and line.startswith(key + "="):
                return line[len(key) + 1:]
    return None


def xprop(lesson, *args):
    return subprocess.run(["xprop", "-id", lesson.window, *args], env=lesson.env, check=True,
                          capture_output=True, text=True, timeout=30).stdout


def window_icons(lesson):
    """_NET_WM_ICON as {size: [ARGB, ...]}: width, height, then its pixels, for each icon."""
    # xprop reads 250000 bytes of a property unless told more; the 256 icon alone is 262144.
    text = xprop(lesson, "-len", "4000000", "-notype", "32c", "_NET_WM_ICON")
    assert "=" in text, "the window has no _NET_WM_ICON: " + text
    values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
    icons, i = {}, 0
    while i + 2 <= len(values):
        w, h = values[i], values[i + 1]
        icons[(w, h)] = values[i + 2:i + 2 + w * h]
        i += 2 + w * h
    return icons


def png_argb(path, size):
    rgba = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True, timeout=30).stdout
    assert len(rgba) == size * size * 4, path
    return [(rgba[k + 3] << 24) | (rgba[k] << 16) | (rgba[k + 1] << 8) | rgba[k + 2]
            for k in range(0, len(rgba), 4)]


def channels(argb):
    return [(argb >> s) & 0xFF for s in (24, 16, 8, 0)]


class WindowIdentity(unittest.TestCase):
    def test_class_and_icon_match_the_menu_entry(self):
        # A lesson whose words are not written yet has no menu entry; its window is
        # still checked, and the packaging checks fail until the entry is made.
        if os.path.exists(DESKTOP_FILE):
            self.assertEqual(desktop_value("StartupWMClass"), DESKTOP_ID)
        with Lesson(PROGRAM) as lesson:
            wm_class = xprop(lesson, "-notype", "WM_CLASS").split("=", 1)[1]
            instance, klass = [part.strip().strip('"') for part in wm_class.split(",")]
            self.assertEqual(instance, os.path.basename(PROGRAM))
            self.assertEqual(klass, DESKTOP_ID)

            icons = window_icons(lesson)
            self.assertEqual(sorted(icons), [(s, s) for s in SIZES])
            for size in SIZES:
                drawn = png_argb(os.path.join(ICON_DIR, f"{DESKTOP_ID}-{size}.png"), size)
                shown = icons[(size, size)]
                # Both are straight (not premultiplied) ARGB; a translucent edge
                # pixel may round by one on the way through Qt's premultiplied image.
                worst = max(max(abs(a - b) for a, b in zip(channels(p), channels(q)))
                            for p, q in zip(drawn, shown) if (p >> 24) == 0xFF or (q >> 24) == 0xFF)
                self.assertLessEqual(worst, 1, f"{size}x{size} icon differs from the drawn one")
                self.assertGreater(sum(1 for p in shown if (p >> 24) == 0xFF), size * size // 2,
                                   f"the {size}x{size} icon is mostly empty")


if __name__ == "__main__":
    unittest.main()
