"""What the web tests share: where the browser build is, and a clean skip when it
cannot be made."""

import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

SKIP = 77


def build_dir():
    """The browser build of these tests, made by the main build; a skip that says why
    when em++ is missing."""
    directory = os.environ.get("LESSONS_WEB_BUILD", "")
    if not shutil.which("em++"):
        print("skipped: em++ is not installed (Debian package emscripten; scripts/setup.sh test installs it)")
        sys.exit(SKIP)
    if not os.path.isdir(directory):
        sys.exit(f"the browser build {directory!r} is not there; build the main build first")
    return directory


def node(program, *args):
    """Runs a program built by em++ under node; its output."""
    import subprocess
    # Node 18 and later have a fetch of their own, which emscripten 3.1.6's glue takes
    # for the browser's and tries to fetch its .wasm with.
    done = subprocess.run(["node", "--no-experimental-fetch", program, *args], capture_output=True, text=True,
                          timeout=120, cwd=os.path.dirname(program))
    return done.returncode, done.stdout + done.stderr
