"""A test that starts programs of its own (displays, a window manager, lessons,
buses) ends them when it is itself told to end: by CTest's timeout signal, or a
run that is stopped. The test leads a process group of its own, which what it
starts joins; on SIGTERM, SIGHUP or SIGINT it sends SIGTERM to that group and
unwinds, so that each `with` waits for its programs and removes its folders.

A CTest older than 3.27 sends no signal on a timeout: it kills the test's whole
process tree, and an X server killed so leaves its lock and socket in /tmp. So a
test given LESSONS_TEST_TIMEOUT (seconds, a little under CTest's) ends itself
the same way when that time is up."""

import os
import signal
import sys

# Set to the leader's process ID for everything the leader starts, so that a
# harness started by another (the screen reader's, inside its session bus)
# stays in the group its parent ends.
LEADER = "LESSONS_TEST_GROUP"
TIMEOUT = "LESSONS_TEST_TIMEOUT"
SIGNALS = (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGALRM)


class Ended(KeyboardInterrupt):
    """Raised where the test was when a signal ended it. A KeyboardInterrupt, so
    that unittest stops at once rather than starting the next test."""


_leads = False


def _end(signum, frame):
    for s in SIGNALS:
        signal.signal(s, signal.SIG_IGN)
    # Everything in the group, this process aside now, is told to end; then the
    # stack unwinds through each `with`, which waits for its own.
    if _leads:
        os.killpg(os.getpgrp(), signal.SIGTERM)
    if signum == signal.SIGALRM:
        raise Ended(f"ran past its {os.environ.get(TIMEOUT)} s and was ended")
    raise Ended(f"ended by {signal.Signals(signum).name}")


def _in_the_terminals_foreground():
    try:
        return os.tcgetpgrp(sys.stdin.fileno()) == os.getpgrp()
    except (OSError, ValueError):
        return False


def own_process_group():
    """Leads a process group of its own and ends it on a signal. Started by a
    harness that leads one already, it stays in that one; started from a shell,
    it leads its job's. In a terminal's foreground group that is not its own, as
    under a CTest run by hand, it stays there, where Ctrl+C reaches everything,
    and on a signal only unwinds."""
    global _leads
    if signal.getsignal(signal.SIGTERM) is _end:
        return
    inherited = os.environ.get(LEADER) == str(os.getpgrp())
    if inherited or os.getpgrp() == os.getpid():
        _leads = True
    elif not _in_the_terminals_foreground():
        os.setpgid(0, 0)
        _leads = True
    if _leads:
        os.environ[LEADER] = str(os.getpgrp())
    for s in SIGNALS:
        signal.signal(s, _end)
    # The harness that leads the group keeps the time; one it started does not.
    if os.environ.get(TIMEOUT) and not inherited:
        signal.alarm(int(os.environ[TIMEOUT]))


def processes():
    """Every process now, by its ID: its parent's ID, the time it started (which
    tells a process from a later one given the same ID) and its command line."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read().split(b"\0")[0].decode(errors="replace")
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        found[int(entry)] = (int(fields[1]), fields[19], command)
    return found


def descendants(root=None):
    """The processes below `root`, this process unless given, as processes() has
    them, deepest first: ended in that order, none is orphaned on the way."""
    table = processes()
    children = {}
    for pid, (parent, _, _) in table.items():
        children.setdefault(parent, []).append(pid)
    found = {}

    def walk(pid):
        for child in children.get(pid, []):
            walk(child)
            found[child] = table[child]
    walk(os.getpid() if root is None else root)
    return found
