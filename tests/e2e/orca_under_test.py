"""Orca itself, as the screen-reader test runs it: /usr/bin/orca with two changes to
its launcher, none to the reader. Its debug log is written a line at a time, so that
the test reads what Orca says as it says it; and it leaves other Orcas of the same
user alone (the launcher would refuse to start beside one, and its --replace kills
them all), since other tests and a developer's own reader may run beside it."""

import builtins
import runpy
import sys

LAUNCHER = "/usr/bin/orca"

debug_file = next((a.split("=", 1)[1] for a in sys.argv if a.startswith("--debug-file=")), None)
plain_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        return plain_open(file, mode, 1, *args[1:], **kwargs)
    return plain_open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv[0] = LAUNCHER
launcher = runpy.run_path(LAUNCHER, run_name="orca_launcher")
if "main" not in launcher:
    # A launcher of another shape, as a later Orca may have, runs as it is.
    runpy.run_path(LAUNCHER, run_name="__main__")
    sys.exit(0)
names = launcher["main"].__globals__
if "otherOrcas" in names:
    names["otherOrcas"] = lambda: []
if "setProcessName" in names:
    names["setProcessName"] = lambda name: None
sys.exit(launcher["main"]())
