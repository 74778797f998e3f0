#!/usr/bin/python3
"""bench/web/figures.py [--reps N] [--against OLD] BUILD — the browser pages' figures,
in headless Chromium on this machine, each measured N times (5 unless given), printed
as one table beside its target. BUILD is a browser build (build-web/, made by ./run.sh
web). With --against, the train's runs of BUILD and of the browser build OLD take
turns in one browser, and the table gives OLD's figures beside them: the machine's
load swings these figures more than most changes do.

Not part of ./test.sh: the figures depend on the machine; a figure outside its
target is reported, never a failure. A figure whose page is not in BUILD says so.

How each is measured:
  size          the .html's bytes, and gzip -9's output of it
  first paint   navigation start to the page's first contentful paint, from the
                page's own performance entries; again at a 6x CPU throttle
                (Emulation.setCPUThrottlingRate)
  121 steps     the pump probe's 121 waits of 20 ms in one handler, wall time from
                the first step's start to the last one's end, over 2.42 s
  busy          the main thread's task time (Performance.getMetrics TaskDuration)
                during those steps, over their wall time
  memory        the JS heap's used size (JSHeapUsedSize) plus the WebAssembly memory,
                at the end of the steps
  drop          the free-fall page: the drop button's click, in the page's own
                time, to the live region's "落下が終わりました", over 7.2 s (36 ticks of
                200 ms)
  train run     the motion-graph page at speed "20": the automatic train button's
                click to the live region's "走行が終わりました", over 2.42 s (121
                steps of 20 ms); the main thread's busy share and the memory as above,
                over that run
"""
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from chromium import Chromium, end_on_sigterm  # noqa: E402

PAGES = {"balldrop": "balldrop.html", "train": "train.html"}


def first_paint(browser, path, throttle):
    page = browser.open(path)
    page.call("Emulation.setCPUThrottlingRate", rate=throttle)
    page.call("Page.reload", ignoreCache=True)
    value = page.wait_for("(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime", 30)
    page.call("Emulation.setCPUThrottlingRate", rate=1)
    page.call("Page.close")
    return value / 1000


def metrics(page):
    return {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}


def steps(browser, path):
    page = browser.open(path)
    page.call("Performance.enable")
    page.wait_for("Module.calledRun")
    before = metrics(page)
    page.evaluate("Module.pump.post(1, 121)")
    page.wait_for("Module.ended", 60)
    after = metrics(page)
    total = sum(page.evaluate("Module.steps"))
    wall = after["Timestamp"] - before["Timestamp"]
    busy = (after["TaskDuration"] - before["TaskDuration"]) / wall
    memory = after["JSHeapUsedSize"] + page.evaluate("Module.HEAP8.length")
    page.call("Page.close")
    return total / 2420, busy, memory / 2**20


# What the live region says, with the page's time of each, and the time of the
# pupil's last click. A run is timed from the click, when the button is released, as
# the desktop's figures are: the press comes a round trip of the driver before it.
# `heard(prefix)` is a promise of the time of the first sentence that begins so: the
# run's end is awaited, not polled for, since every poll is a task on the very main
# thread whose busy share is measured.
LESSON_RECORD = """
window.said = [];
const listeners = [];
const announce = Module.elements.announce;
Module.elements.announce = m => {
  const at = performance.now();
  said.push([at, m]);
  for (const l of listeners.splice(0)) {
    if (m.startsWith(l[0])) l[1](at);
    else listeners.push(l);
  }
  announce(m);
};
window.heard = prefix => {
  const s = said.find(s => s[1].startsWith(prefix));
  return s ? Promise.resolve(s[0]) : new Promise(resolve => listeners.push([prefix, resolve]));
};
addEventListener('click', () => { window.pressed = performance.now(); }, true);
true
"""


def lesson_run(browser, path, width, height, button, said, expected_ms):
    """A lesson page's run from the press of `button` to the sentence `said` begins,
    over `expected_ms`; the main thread's busy share and the memory at its end."""
    page = browser.open(path, width=width + 16, height=height + 16)
    page.call("Performance.enable")
    page.wait_for("window.Module && Module.calledRun && !!Module.elements.named('Form1')")
    page.evaluate(LESSON_RECORD)
    before = metrics(page)
    page.click_element(f'[data-control="{button}"]')
    end = page.evaluate(f"heard({said!r})", timeout=60)
    after = metrics(page)
    wall = after["Timestamp"] - before["Timestamp"]
    busy = (after["TaskDuration"] - before["TaskDuration"]) / wall
    memory = after["JSHeapUsedSize"] + page.evaluate("Module.HEAP8.length")
    ratio = (end - page.evaluate("window.pressed")) / expected_ms
    page.call("Page.close")
    return ratio, busy, memory / 2**20


def row(name, values, unit, target, meets):
    if not values:
        return f"| {name} | n/a | | | {target} | page not built |"
    values = sorted(values)
    return (f"| {name} | {statistics.median(values):.4g}{unit} | {values[0]:.4g}{unit} | {values[-1]:.4g}{unit} "
            f"| {target} | {'yes' if meets(statistics.median(values)) else 'NO'} |")


def main(argv):
    reps, against = 5, None
    while len(argv) >= 3 and argv[1] in ("--reps", "--against"):
        if argv[1] == "--reps":
            reps = int(argv[2])
        else:
            against = argv[2]
        argv = [argv[0]] + argv[3:]
    if len(argv) != 2:
        sys.exit(__doc__)
    build = argv[1]
    probes = os.path.join(build, "tests", "web", "programs")
    lines = ["| figure | median | min | max | target | meets |", "|---|---:|---:|---:|---|---|"]
    with Chromium() as browser:
        for lesson, file in PAGES.items():
            path = os.path.join(build, file)
            exists = os.path.exists(path)
            size = os.path.getsize(path) / 1024 if exists else None
            packed = len(gzip.compress(open(path, "rb").read(), 9)) / 1024 if exists else None
            lines.append(row(f"{lesson} page size (KB)", [size] if exists else [], "", "≤ 1024", lambda v: v <= 1024))
            lines.append(row(f"{lesson} page gzipped (KB)", [packed] if exists else [], "", "≤ 600",
                             lambda v: v <= 600))
            for throttle, target in ((1, 0.3), (6, 2.0)):
                values = [first_paint(browser, path, throttle) for _ in range(reps)] if exists else []
                lines.append(row(f"{lesson} load to first paint at {throttle}x CPU (s)", values, "",
                                 f"≤ {target} s", lambda v, t=target: v <= t))
        balldrop = os.path.join(build, PAGES["balldrop"])
        drops = [lesson_run(browser, balldrop, 759, 506, "Command2", "落下が終わりました", 7200)
                 for _ in range(reps)] if os.path.exists(balldrop) else []
        lines.append(row("balldrop: drop ÷ 7.2 s", [r[0] for r in drops], "", "1.000 ± 0.005",
                         lambda v: abs(v - 1) <= 0.005))
        train = os.path.join(build, PAGES["train"])
        old_train = os.path.join(against, PAGES["train"]) if against else None
        runs, old_runs = [], []
        for _ in range(reps if os.path.exists(train) else 0):
            runs.append(lesson_run(browser, train, 697, 454, "Command1", "走行が終わりました", 2420))
            if old_train:
                old_runs.append(lesson_run(browser, old_train, 697, 454, "Command1", "走行が終わりました", 2420))
        lines.append(row("train: 121 steps at \"20\" ÷ 2.42 s", [r[0] for r in runs], "", "≤ 1.01",
                         lambda v: v <= 1.01))
        lines.append(row("train: main thread busy during the run", [r[1] for r in runs], "", "≤ 0.15",
                         lambda v: v <= 0.15))
        lines.append(row("train: JS heap + wasm memory (MB)", [r[2] for r in runs], "", "≤ 64",
                         lambda v: v <= 64))
        if old_runs:
            lines.append(row("train, OLD in turn: 121 steps at \"20\" ÷ 2.42 s", [r[0] for r in old_runs], "",
                             "≤ 1.01", lambda v: v <= 1.01))
            lines.append(row("train, OLD in turn: main thread busy during the run", [r[1] for r in old_runs], "",
                             "≤ 0.15", lambda v: v <= 0.15))
        # Until the lessons' pages are built, the probe window of the teacher's controls
        # stands in: the same glue, font, packer and runtime, fewer controls.
        window = os.path.join(probes, "teacher_probe.html")
        if os.path.exists(window):
            for throttle, target in ((1, 0.3), (6, 2.0)):
                values = [first_paint(browser, window, throttle) for _ in range(reps)]
                lines.append(row(f"probe window: load to first paint at {throttle}x CPU (s)", values, "",
                                 f"≤ {target} s", lambda v, t=target: v <= t))
            lines.append(row("probe window page size (KB)", [os.path.getsize(window) / 1024], "", "≤ 1024",
                             lambda v: v <= 1024))
        probe = os.path.join(probes, "steps_probe.html")
        results = [steps(browser, probe) for _ in range(reps)] if os.path.exists(probe) else []
        lines.append(row("pump: 121 steps of 20 ms ÷ 2.42 s", [r[0] for r in results], "", "≤ 1.01",
                         lambda v: v <= 1.01))
        lines.append(row("pump: main thread busy during the steps", [r[1] for r in results], "", "≤ 0.15",
                         lambda v: v <= 0.15))
        lines.append(row("pump: JS heap + wasm memory (MB)", [r[2] for r in results], "", "≤ 64",
                         lambda v: v <= 64))
    print("\n".join(lines))


if __name__ == "__main__":
    end_on_sigterm()
    main(sys.argv)
