#!/usr/bin/env bash
# tests/packaging/fresh_install.sh PACKAGE — on a fresh root that tools/fresh-machine.sh
# made (`tools/fresh-machine.sh --package FILE RELEASE`), installs PACKAGE with apt, as
# a school does, with only what apt brings for it; checks that every library the
# programs and Qt's X11 platform plugin load is there; then starts each lesson that
# lessons.txt lists, by its installed command, on an Xvfb display of its own and
# checks that its window shows and the lesson is still running. Xvfb and xwininfo
# are installed only after the libraries are checked, so that they cannot stand in
# for a dependency the package lacks.
#
# Exits 0 when all is well and 1 on a fault, each one printed. Every program it
# starts is ended, and its scratch folder removed, however it ends.
set -uo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.."

package=${1:?usage: tests/packaging/fresh_install.sh PACKAGE}
say() { printf 'fresh_install: %s\n' "$*"; }
[[ -f /etc/lessons-fresh-machine ]] ||
    { say "installs packages on this machine, so runs only on a root that tools/fresh-machine.sh made" >&2; exit 2; }

faults=0
fault() {
    say "FAULT: $*"
    faults=$((faults + 1))
}

scratch=$(mktemp -d /var/tmp/lessons-fresh-install.XXXXXX)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -q -y -o Dpkg::Use-Pty=0 "$@"; }

say "installing $(basename "$package") on Debian $(cat /etc/debian_version)"
apt_get update >"$scratch/apt.log" 2>&1 && apt_get install --no-install-recommends "$package" >>"$scratch/apt.log" 2>&1 ||
    { tail -n 30 "$scratch/apt.log"; fault "apt could not install $package"; exit 1; }
say "apt set up $(grep -c '^Setting up' "$scratch/apt.log") packages with it"

lessons=()
while read -r name command id _; do
    [[ -z $name || $name == \#* ]] || lessons+=("$command:$id")
done <lessons.txt

# Every library each program and the platform plugin need, from the package's
# dependencies alone.
loaded=()
for entry in "${lessons[@]}"; do
    command=${entry%%:*}
    [[ -x /usr/bin/$command ]] && loaded+=("/usr/bin/$command") || fault "the package installed no /usr/bin/$command"
done
plugin=$(dpkg -S 'qt6/plugins/platforms/libqxcb.so' 2>/dev/null | sed -n '1s/^.*: //p')
[[ -n $plugin ]] && loaded+=("$plugin") || fault "Qt's X11 platform plugin (libqxcb.so) did not come with the package"
for file in "${loaded[@]}"; do
    missing=$(ldd "$file" 2>&1 | grep 'not found')
    [[ -z $missing ]] || fault "$file needs what the package does not bring: $missing"
done
((faults == 0)) || exit 1

apt_get install --no-install-recommends xvfb x11-utils >>"$scratch/apt.log" 2>&1 ||
    { tail -n 30 "$scratch/apt.log"; fault "apt could not install xvfb and x11-utils"; exit 1; }

# start_display: starts an Xvfb display of its own, one that no other is using,
# and sets display to its name and xvfb to its process.
start_display() {
    local fifo=$scratch/displayfd number=""
    rm -f "$fifo" && mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$fifo" 2>"$scratch/xvfb.log" &
    xvfb=$!
    pids+=("$xvfb")
    read -r -t 30 number <"$fifo"
    [[ -n $number ]] || { cat "$scratch/xvfb.log"; return 1; }
    display=:$number
}

# The top-level windows of the display whose class is ID, shown, one id a line.
shown_windows() {
    local window
    for window in $(DISPLAY=$display xwininfo -root -children 2>/dev/null | grep -F "\"$1\"" | awk '{ print $1 }'); do
        DISPLAY=$display xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$window"
    done
}

for entry in "${lessons[@]}"; do
    command=${entry%%:*} id=${entry#*:}
    if ! start_display; then
        fault "Xvfb did not start"
        break
    fi
    mkdir -p "$scratch/runtime" && chmod 700 "$scratch/runtime"
    DISPLAY=$display XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=xcb "/usr/bin/$command" \
        >"$scratch/$command.log" 2>&1 &
    lesson=$!
    pids+=("$lesson")
    window=""
    for ((tries = 0; tries < 300 && ${#window} == 0; tries++)); do
        kill -0 "$lesson" 2>/dev/null || break
        window=$(shown_windows "$id" | head -n 1)
        [[ -n $window ]] || sleep 0.1
    done
    if [[ -z $window ]]; then
        fault "$command showed no window of class $id within 30 s: $(cat "$scratch/$command.log")"
    else
        geometry=$(DISPLAY=$display xwininfo -id "$window" | sed -n 's/^ *-geometry //p')
        sleep 1
        if kill -0 "$lesson" 2>/dev/null; then
            say "$command: its window $window shows, $geometry"
        else
            fault "$command ended after its window showed: $(cat "$scratch/$command.log")"
        fi
    fi
    kill -TERM "$lesson" "$xvfb" 2>/dev/null
    wait "$lesson" "$xvfb" 2>/dev/null
done

if ((faults)); then
    say "$faults fault(s)"
    exit 1
fi
say "all is well"
