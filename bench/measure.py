#!/usr/bin/env python3
"""Runs the benchmark figures of both lessons under Xvfb and prints one table.

    bench/measure.py BIN_DIR [--reps N] [--against OTHER_BIN_DIR] [--load N]

BIN_DIR holds a Release build's programs: the lessons themselves (train, balldrop)
and the drivers of bench/ (bench_train, bench_balldrop, bench_micro,
bench_firstpaint, bench_zoom, bench_print). Every figure is measured REPS times in a real X window on a
display of its own, with no window manager, and the table gives its median, min and
max beside its target. It says whether each figure meets its target but never fails
on a number: the exit status is 0 unless something could not run.

With --against, only the figures of pace and processor time are measured, for both
builds in turn, one run of each before the next of either, and the table gives each
build's median beside the other's. With --load N, N processes keep N cores busy
meanwhile, as a loaded classroom machine would be.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import desktop  # noqa: E402  the same Xvfb display the real-window tests use

TRAIN_SIZE = (697, 454)
DROP_SIZE = (759, 506)


class Failure(Exception):
    pass


class Display(desktop.Display):
    """A display of its own at scale 1, and the drivers run on it."""

    def __init__(self, screen="1280x1024x24", window_manager=False):
        super().__init__(scale=1, screen=screen, window_manager=window_manager)

    def __enter__(self):
        try:
            return super().__enter__()
        except RuntimeError as e:
            raise Failure(str(e)) from e

    def run(self, argv, timeout=120):
        done = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=timeout)
        if done.returncode != 0:
            raise Failure(f"{' '.join(argv)} exited with {done.returncode}: {done.stderr.strip()[-500:]}")
        return done.stdout


def key_values(text):
    """The last line of key=value pairs a driver printed, numbers as floats."""
    lines = [line for line in text.splitlines() if "=" in line]
    if not lines:
        raise Failure("a driver printed nothing to read: " + text[-300:])
    values = {}
    for key, value in re.findall(r"(\w+)=(\S+)", lines[-1]):
        try:
            values[key] = float(value)
        except ValueError:
            values[key] = value
    return values


def peak_memory(display, program, title, clicks, settle):
    """VmHWM of the real program, in MB, after the clicks and `settle` seconds."""
    process = subprocess.Popen([program], env=display.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        window = display.xdotool("search", "--sync", "--onlyvisible", "--name", title).split()[0]
        time.sleep(0.5)
        for x, y in clicks:
            display.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")
            time.sleep(0.15)
        time.sleep(settle)
        if process.poll() is not None:
            raise Failure(f"{program} ended before its peak memory was read")
        with open(f"/proc/{process.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024.0
        raise Failure("no VmHWM in /proc status")
    finally:
        process.kill()
        process.wait()


def micro(display, bindir, reps):
    """Per-repetition results of Google Benchmark, as {name: [real time in µs, ...]}."""
    out = display.run([os.path.join(bindir, "bench_micro"), "--benchmark_format=json",
                       f"--benchmark_repetitions={reps}", "--benchmark_report_aggregates_only=false",
                       "--benchmark_min_time=0.2"], timeout=600)
    report = json.loads(out[out.index("{"):])
    times = {}
    for b in report["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
        times.setdefault(b["run_name"].split("/")[0], []).append(b["real_time"] * scale)
    return times


def wake_floor(bindir, reps):
    """What this machine charges for waking 1000 times a second, CPU over wall."""
    return [key_values(subprocess.run([os.path.join(bindir, "bench_wakefloor")], capture_output=True, text=True,
                                      check=True).stdout)["wake_cpu_ratio"] for _ in range(reps)]


# The figures of pace and processor time: (figure, driver and its arguments, full
# screen, value from the driver's line, target text, meets, format).
PACED = [
    ("train run at \"20\", every box ticked: CPU ÷ wall", ["bench_train"], False,
     lambda t: t["run20_cpu_ms"] / t["run20_wall_ms"], "≤ 0.03 and ≤ 0.5× before", lambda v: v <= 0.03, "{:.4f}"),
    ("the same in full screen at 1920×1080: CPU ÷ wall", ["bench_train", "--fullscreen"], True,
     lambda t: t["run20_cpu_ms"] / t["run20_wall_ms"], "≤ 0.5× before", None, "{:.4f}"),
    ("a manual run waiting at \"次\" for 1 s: CPU ÷ wall", ["bench_train", "--manual"], False,
     lambda t: t["wait_cpu_ms"] / t["wait_wall_ms"], "reported", None, "{:.4f}"),
    ("121 steps at \"20\": wall ÷ 2420 ms", ["bench_train"], False,
     lambda t: t["run20_wall_ms"] / 2420.0, "≤ 1.005, max ≤ 1.01", lambda v: v <= 1.005, "{:.4f}"),
    ("121 steps at \"01\": wall (s)", ["bench_train"], False,
     lambda t: t["run01_wall_ms"] / 1000.0, "≤ 0.15 s", lambda v: v <= 0.15, "{:.3f}"),
    ("121 steps at \"20\" slowed to ×½: wall ÷ 4840 ms", ["bench_train", "--slow", "2"], False,
     lambda t: t["run20_wall_ms"] / 4840.0, "≤ 1.005", lambda v: v <= 1.005, "{:.4f}"),
    ("121 steps at \"20\" slowed to ×¼: wall ÷ 9680 ms", ["bench_train", "--slow", "4"], False,
     lambda t: t["run20_wall_ms"] / 9680.0, "≤ 1.005", lambda v: v <= 1.005, "{:.4f}"),
    ("full drop: wall ÷ 7200 ms", ["bench_balldrop"], False,
     lambda d: d["drop_wall_ms"] / 7200.0, "1.000 ± 0.002", lambda v: abs(v - 1) <= 0.002, "{:.4f}"),
    ("latest tick of a drop (ms late)", ["bench_balldrop"], False,
     lambda d: d["max_late_ms"], "≤ 2 ms", lambda v: v <= 2.0, "{:.2f}"),
    ("mean tick of a drop (ms late)", ["bench_balldrop"], False,
     lambda d: d["mean_late_ms"], "reported", None, "{:.2f}"),
    ("drop slowed to ×½: wall ÷ 14400 ms", ["bench_balldrop", "--slow", "2"], False,
     lambda d: d["drop_wall_ms"] / 14400.0, "1.000 ± 0.002", lambda v: abs(v - 1) <= 0.002, "{:.4f}"),
    ("drop slowed to ×¼: wall ÷ 28800 ms", ["bench_balldrop", "--slow", "4"], False,
     lambda d: d["drop_wall_ms"] / 28800.0, "1.000 ± 0.002", lambda v: abs(v - 1) <= 0.002, "{:.4f}"),
]


def compare(bindir, against, reps):
    """The paced figures of both builds, interleaved run by run."""
    runs = {}  # (driver argv as a tuple, build) -> [key values, ...]
    argvs = sorted({(tuple(argv), full) for _, argv, full, *_ in PACED})
    for full in (False, True):
        screen = dict(screen="1920x1080x24", window_manager=True) if full else {}
        with Display(**screen) as display:
            for rep in range(reps):
                for argv, f in argvs:
                    if f != full:
                        continue
                    for build in (bindir, against):
                        print(f"bench: {' '.join(argv)} ({'this' if build == bindir else 'against'}), {rep + 1} of {reps}",
                              file=sys.stderr)
                        line = key_values(display.run([os.path.join(build, argv[0]), *argv[1:]]))
                        runs.setdefault((argv, build), []).append(line)
    floor = wake_floor(bindir, reps)
    print("| figure | this build: median (min–max) | before: median (min–max) | this ÷ before | target | meets |")
    print("|---|---:|---:|---:|---|---|")
    for figure, argv, _, value, target, meets, fmt in PACED:
        mine = [value(r) for r in runs[(tuple(argv), bindir)]]
        theirs = [value(r) for r in runs[(tuple(argv), against)]]
        med, other = statistics.median(mine), statistics.median(theirs)
        cell = lambda v: f"{fmt.format(statistics.median(v))} ({fmt.format(min(v))}–{fmt.format(max(v))})"
        verdict = "—" if target == "reported" else "yes" if meets is None or meets(med) else "NO"
        if "0.5× before" in target and med > 0.5 * other:
            verdict = "NO"
        if "max ≤ 1.01" in target and max(mine) > 1.01:
            verdict = "NO"
        print(f"| {figure} | {cell(mine)} | {cell(theirs)} | {med / other:.3f} | {target} | {verdict} |")
    print(f"| machine floor: a bare process woken every 1 ms: CPU ÷ wall | {statistics.median(floor):.4f} "
          f"({min(floor):.4f}–{max(floor):.4f}) | | | reported | — |")
    print(f"\n{reps} runs of each figure for each build, one of each in turn.")
    return 0


class Load:
    """N processes that keep N cores busy until the figures are measured."""

    def __init__(self, n):
        self.n, self.processes = n, []

    def __enter__(self):
        for _ in range(self.n):
            # Each stops by itself after an hour, should this script be killed.
            self.processes.append(subprocess.Popen(
                [sys.executable, "-c", "import time\nend = time.time() + 3600\nwhile time.time() < end: pass"]))
        return self

    def __exit__(self, *exc):
        for p in self.processes:
            p.kill()
            p.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bindir")
    parser.add_argument("--reps", type=int, default=5)
    parser.add_argument("--against", help="another build's BIN_DIR, measured in turn with this one")
    parser.add_argument("--load", type=int, default=0, help="cores kept busy meanwhile")
    args = parser.parse_args()
    bindir, reps = args.bindir, args.reps
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            raise Failure(f"{tool} is not installed")
    with Load(args.load):
        if args.against:
            return compare(bindir, args.against, reps)
        return measure_all(bindir, reps)


def measure_all(bindir, reps):

    rows = []  # (figure, samples, target text, meets(value) or None, format)

    def add(figure, samples, target, meets, fmt):
        rows.append((figure, samples, target, meets, fmt))

    with Display() as display:
        exe = lambda name: os.path.join(bindir, name)

        print(f"bench: {reps} train runs (121 steps at \"20\", then at \"01\")", file=sys.stderr)
        train = [key_values(display.run([exe("bench_train")])) for _ in range(reps)]
        print(f"bench: {reps} drops of the ball", file=sys.stderr)
        drops = [key_values(display.run([exe("bench_balldrop")])) for _ in range(reps)]
        print(f"bench: {reps} drops paused for 2 s by the teacher", file=sys.stderr)
        paused = [key_values(display.run([exe("bench_balldrop"), "--pause"])) for _ in range(reps)]

        print("bench: start-up to the first painted window", file=sys.stderr)
        first = {"train": [], "balldrop": []}
        probes = {
            # The window's dark green and the graph paper's cream.
            "train": [f"{TRAIN_SIZE[0]}", f"{TRAIN_SIZE[1]}", "5,5,008000", "407,79,FFFFC0"],
            # The yellow ball at the top of its fall, and the white window.
            "balldrop": [f"{DROP_SIZE[0]}", f"{DROP_SIZE[1]}", "272,60,FFFF00", "630,300,FFFFFF"],
        }
        for _ in range(reps):
            for name in ("train", "balldrop"):
                out = display.run([exe("bench_firstpaint"), *probes[name], "--", exe(name)])
                first[name].append(key_values(out)["first_paint_ms"] / 1000.0)

        print("bench: peak memory after a full run of each program", file=sys.stderr)
        memory = {"train": [], "balldrop": []}
        for _ in range(min(reps, 3)):
            memory["train"].append(peak_memory(
                display, exe("train"), "関数",
                # Every check box, then " 列　車 自動"; the speed list holds "20".
                [(104, 320), (104, 352), (104, 384), (176, 384), (44, 164)], settle=3.5))
            memory["balldrop"].append(peak_memory(
                display, exe("balldrop"), "関数",
                # Ruler あり, data すべて, trail 残す, then the drop button.
                [(665, 50), (668, 128), (668, 243), (690, 400)], settle=8.0))

        print("bench: micro-benchmarks", file=sys.stderr)
        times = micro(display, bindir, reps)

        print(f"bench: {reps} rounds of zoom changes of each lesson", file=sys.stderr)
        zooms = {name: [key_values(display.run([exe("bench_zoom"), name]))["zoom_max_ms"] for _ in range(reps)]
                 for name in ("train", "balldrop")}

        print("bench: peak memory of a print of each lesson", file=sys.stderr)
        prints = {(name, how): [key_values(display.run([exe("bench_print"), name, how]))["above_lesson_mb"]
                                for _ in range(min(reps, 3))]
                  for name in ("train", "balldrop") for how in ("printer", "file")}

    # Full screen needs a window manager; a projector's 1920 x 1080.
    with Display(screen="1920x1080x24", window_manager=True) as projector:
        print(f"bench: {reps} train runs in full screen at 1920 x 1080", file=sys.stderr)
        full = [key_values(projector.run([exe("bench_train"), "--fullscreen"])) for _ in range(reps)]

    # Not a figure of the lessons: what this machine charges for waking 1000 times a
    # second, which a lesson polling the tick count does for the whole of a run.
    floor = wake_floor(bindir, reps)

    ratio = lambda v: f"{v:.4f}"
    add("train run at \"20\", every box ticked: CPU ÷ wall",
        [t["run20_cpu_ms"] / t["run20_wall_ms"] for t in train], "≤ 0.03", lambda v: v <= 0.03, ratio)
    add("the same in full screen at 1920×1080: CPU ÷ wall",
        [t["run20_cpu_ms"] / t["run20_wall_ms"] for t in full], "≤ 0.05", lambda v: v <= 0.05, ratio)
    add("balldrop drop, every option on: CPU ÷ wall",
        [d["drop_cpu_ms"] / d["drop_wall_ms"] for d in drops], "≤ 0.05", lambda v: v <= 0.05, ratio)
    add("121-step run at \"20\": wall ÷ 2420 ms",
        [t["run20_wall_ms"] / 2420.0 for t in train], "≤ 1.05", lambda v: v <= 1.05, ratio)
    add("121-step run at \"01\": wall (s)",
        [t["run01_wall_ms"] / 1000.0 for t in train], "≤ 0.25 s", lambda v: v <= 0.25, lambda v: f"{v:.3f}")
    add("full drop, click to stopping tick: wall ÷ 7200 ms",
        [d["drop_wall_ms"] / 7200.0 for d in drops], "1.00 ± 0.02", lambda v: abs(v - 1.0) <= 0.02, ratio)
    add("latest tick of a drop (ms late)",
        [d["max_late_ms"] for d in drops], "≤ 5 ms", lambda v: v <= 5.0, lambda v: f"{v:.2f}")
    add("drop paused 2 s at 1.1 s: whole-second ticks off n × 200 ms of lesson time (ms)",
        [p["whole_second_off_ms"] for p in paused], "≤ 5 ms", lambda v: v <= 5.0, lambda v: f"{v:.2f}")
    add("drop paused 2 s: click to stopping tick, wall ÷ 9200 ms",
        [p["paused_drop_wall_ms"] / 9200.0 for p in paused], "reported", None, ratio)
    add("train: exec to first painted window (s)", first["train"], "≤ 0.5 s", lambda v: v <= 0.5,
        lambda v: f"{v:.3f}")
    add("balldrop: exec to first painted window (s)", first["balldrop"], "≤ 0.5 s", lambda v: v <= 0.5,
        lambda v: f"{v:.3f}")
    add("train: peak resident memory after a run (MB)", memory["train"], "≤ 80 MB", lambda v: v <= 80,
        lambda v: f"{v:.1f}")
    add("balldrop: peak resident memory after a drop (MB)", memory["balldrop"], "≤ 80 MB", lambda v: v <= 80,
        lambda v: f"{v:.1f}")

    for (name, how), samples in prints.items():
        where = "to a printer at 1200 dpi" if how == "printer" else "to a PDF file"
        add(f"{name}: print {where}, peak memory above the lesson's (MB)", samples, "≤ 100 MB",
            lambda v: v <= 100, lambda v: f"{v:.1f}")

    ms = lambda v: f"{v:.1f}"
    add("train: slowest zoom change, every surface drawn again (ms)", zooms["train"], "≤ 50 ms",
        lambda v: v <= 50, ms)
    add("balldrop: slowest zoom change, every surface drawn again (ms)", zooms["balldrop"], "≤ 50 ms",
        lambda v: v <= 50, ms)

    add("machine floor: a bare process woken every 1 ms: CPU ÷ wall", floor, "reported", None, ratio)

    us = lambda v: f"{v:.1f}"
    runs, fresh = times.get("BM_TrainRunNoWait", []), times.get("BM_TrainFreshScreen", [])
    if runs and fresh:
        fresh_median = statistics.median(fresh)
        add("micro: one train step, every mark on (µs)", [(r - fresh_median) / 121 for r in runs],
            "≪ 1000 µs", lambda v: v < 100, us)
    if "BM_DropTicks" in times:
        add("micro: one drop tick, every option on (µs)", [t / 36 for t in times["BM_DropTicks"]],
            "≪ 200000 µs", lambda v: v < 1000, us)
    if "BM_TrainRepaint" in times:
        add("micro: repaint of the whole train window (µs)", times["BM_TrainRepaint"], "reported", None, us)
    if "BM_DropRepaint" in times:
        add("micro: repaint of the whole balldrop window (µs)", times["BM_DropRepaint"], "reported", None, us)

    print(f"| figure | median | min | max | target | meets |")
    print(f"|---|---:|---:|---:|---|---|")
    for figure, samples, target, meets, fmt in rows:
        med = statistics.median(samples)
        verdict = "—" if meets is None else ("yes" if meets(med) else "NO")
        print(f"| {figure} | {fmt(med)} | {fmt(min(samples))} | {fmt(max(samples))} | {target} | {verdict} |")
    print(f"\n{reps} runs of each figure (peak memory and prints: {min(reps, 3)}), median, min and max.")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, subprocess.SubprocessError, OSError) as e:
        print(f"bench: could not run: {e}", file=sys.stderr)
        sys.exit(1)
